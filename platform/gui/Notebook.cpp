/*
 * Builds a tabbed notebook on a QTabWidget, wrapping each inserted window's widget in an area
 * widget with a StatusLine below it. pages_ keeps the Page records in insertion order, while tabs_
 * holds the display order. Both are matched through each page's area widget. Ids come from
 * nextPageId_, which starts at 1, so 0 can mean "no page". yieldTabMnemonics() rewrites every tab
 * text after any insert, rename or page turn, and before shortcuts are looked up.
 * onCurrentChanged() uses lastTopIndex_ to tell the outgoing window it lost the top and the
 * incoming one that it gained it.
 */
#include "platform/gui/Notebook.h"

#include "platform/gui/Mnemonic.h"
#include "platform/gui/StatusLine.h"
#include "platform/gui/WindowObject.h"

#include <algorithm>

#include <QAbstractButton>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quarry::gui {

namespace {

/// The Alt+letter keys the controls of `page` answer to.
std::vector<QKeySequence> mnemonicsIn(const QWidget& page) {
    // Keeps only real mnemonics: "&Save" gives Alt+S, while text with no mark, or with only "&&",
    // gives an empty sequence that is skipped. Labels count only when they have a buddy, because a
    // Qt label's mnemonic acts only then.
    std::vector<QKeySequence> keys;
    const auto add = [&keys](const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty()) {
            keys.push_back(key);
        }
    };
    for (const QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        add(button->text());
    }
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            add(label->text());
        }
    }
    return keys;
}

} // namespace

// area, and the page widget and status line laid out in it, are reparented into tabs_ by addTab().
struct Notebook::Page {
    int id = 0;
    std::string tabText; ///< as given, "~" before the mnemonic letter
    WindowObject* window = nullptr;
    QWidget* area = nullptr; ///< the tab's widget: the page above its status line
    StatusLine* status = nullptr;
    std::string statusText;
};

Notebook::Notebook(QWidget* parent) : QWidget(parent), tabs_(new QTabWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    tabs_->setUsesScrollButtons(true);
    // The notebook takes the focus through its tabs; it is no tab stop of its own.
    setFocusProxy(tabs_->tabBar());
    connect(tabs_, &QTabWidget::currentChanged, this, &Notebook::onCurrentChanged);
}

Notebook::~Notebook() = default;

// Returns 0 for a window with no widget, one not loaded as a page, or one already in this
// notebook. Real ids start at 1, so 0 never clashes with one.
int Notebook::insertPage(WindowObject& page, std::string_view tabText) {
    QWidget* pageWidget = page.widget();
    const bool inNotebook =
        std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) { return p.window == &page; });
    if (pageWidget == nullptr || !page.isPage() || inNotebook) {
        return 0;
    }
    Page entry;
    entry.id = nextPageId_++;
    entry.tabText = tabText;
    entry.window = &page;
    entry.area = new QWidget;
    auto* layout = new QVBoxLayout(entry.area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The page fills the area above the status line whatever its template size was.
    layout->addWidget(pageWidget, 1);
    entry.status = new StatusLine(entry.area);
    layout->addWidget(entry.status);
    pageWidget->show();
    pages_.push_back(entry);
    tabs_->addTab(entry.area, toQtMnemonic(tabText));
    // The new tab's letter may clash with the page on top, so the tab texts are checked again.
    yieldTabMnemonics();
    return entry.id;
}

const Notebook::Page* Notebook::findPage(int pageId) const {
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [pageId](const Page& p) { return p.id == pageId; });
    return found == pages_.end() ? nullptr : &*found;
}

Notebook::Page* Notebook::findPage(int pageId) {
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [pageId](const Page& p) { return p.id == pageId; });
    return found == pages_.end() ? nullptr : &*found;
}

// Replaces any earlier tab bar style sheet; %1 is the width and %2 the height.
void Notebook::setTabMinimumSize(int width, int height) {
    tabs_->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-width: %1px; min-height: %2px; }")
            .arg(width)
            .arg(height));
}

bool Notebook::setTabText(int pageId, std::string_view tabText) {
    Page* page = findPage(pageId);
    if (page == nullptr) {
        return false;
    }
    page->tabText = tabText;
    tabs_->setTabText(tabs_->indexOf(page->area), toQtMnemonic(tabText));
    yieldTabMnemonics();
    return true;
}

std::string Notebook::tabText(int pageId) const {
    const Page* page = findPage(pageId);
    return page == nullptr ? std::string() : page->tabText;
}

// Reads the text the tab shows now, which yieldTabMnemonics() has stripped of its mark while the
// letter is taken.
bool Notebook::tabMnemonicActive(int pageId) const {
    const Page* page = findPage(pageId);
    return page != nullptr &&
           !QKeySequence::mnemonic(tabs_->tabText(tabs_->indexOf(page->area))).isEmpty();
}

// If the page on top has a button "~Save" (Alt+S), a tab "~Settings" is shown as "Settings". Only
// "~" is erased, so a literal "&" still shows as "&&". The tab regains its letter once the page on
// top no longer uses it. Tabs whose text already matches are left alone.
void Notebook::yieldTabMnemonics() {
    const Page* top = findPage(topPage());
    const std::vector<QKeySequence> taken = top != nullptr && top->window->widget() != nullptr
                                                ? mnemonicsIn(*top->window->widget())
                                                : std::vector<QKeySequence>{};
    for (const Page& page : pages_) {
        QString shown = toQtMnemonic(page.tabText);
        if (std::find(taken.begin(), taken.end(), QKeySequence::mnemonic(shown)) != taken.end()) {
            std::string plain = page.tabText;
            std::erase(plain, '~');
            shown = toQtMnemonic(plain);
        }
        const int index = tabs_->indexOf(page.area);
        if (tabs_->tabText(index) != shown) {
            tabs_->setTabText(index, shown);
        }
    }
}

bool Notebook::event(QEvent* event) {
    // Asked before any shortcut is looked up: the page's texts may have changed since
    // it was turned to.
    if (event->type() == QEvent::ShortcutOverride) {
        // Runs before Qt matches the pressed key, so the tab texts reflect the page's current
        // controls.
        yieldTabMnemonics();
    }
    return QWidget::event(event);
}

bool Notebook::setStatusText(int pageId, std::string_view text) {
    Page* page = findPage(pageId);
    if (page == nullptr) {
        return false;
    }
    page->statusText = text;
    page->status->setFullText(QString::fromStdString(page->statusText));
    return true;
}

std::string Notebook::statusText(int pageId) const {
    const Page* page = findPage(pageId);
    return page == nullptr ? std::string() : page->statusText;
}

// currentIndex() is -1 when there is no tab, which gives 0.
int Notebook::topPage() const {
    const int index = tabs_->currentIndex();
    for (const Page& page : pages_) {
        if (index >= 0 && tabs_->widget(index) == page.area) {
            return page.id;
        }
    }
    return 0;
}

bool Notebook::turnTo(int pageId) {
    const Page* page = findPage(pageId);
    if (page == nullptr) {
        return false;
    }
    tabs_->setCurrentWidget(page->area);
    return true;
}

// Walks the tabs in display order and maps each one to its id.
std::vector<int> Notebook::pageIds() const {
    std::vector<int> ids;
    for (int index = 0; index < tabs_->count(); ++index) {
        for (const Page& page : pages_) {
            if (tabs_->widget(index) == page.area) {
                ids.push_back(page.id);
            }
        }
    }
    return ids;
}

WindowObject* Notebook::pageWindow(int pageId) const {
    const Page* page = findPage(pageId);
    return page == nullptr ? nullptr : page->window;
}

// Qt reports only the new index, so lastTopIndex_ supplies the page that was on top. The old page
// hears false before the new one hears true. Windows whose isLoaded() is false hear nothing.
void Notebook::onCurrentChanged(int index) {
    WindowObject* previous = nullptr;
    WindowObject* next = nullptr;
    for (const Page& page : pages_) {
        if (lastTopIndex_ >= 0 && tabs_->widget(lastTopIndex_) == page.area) {
            previous = page.window;
        }
        if (index >= 0 && tabs_->widget(index) == page.area) {
            next = page.window;
        }
    }
    lastTopIndex_ = index;
    yieldTabMnemonics();
    if (previous != nullptr && previous != next && previous->isLoaded()) {
        previous->sendActivated(false);
    }
    if (next != nullptr && next->isLoaded()) {
        next->sendActivated(true);
    }
}

} // namespace quarry::gui
