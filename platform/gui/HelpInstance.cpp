#include "platform/gui/HelpInstance.h"

#include "platform/gui/Application.h"
#include "platform/gui/KitText.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "resources/ResourceTypes.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace quarry::gui {

namespace {

QString escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

} // namespace

std::unique_ptr<HelpInstance> HelpInstance::create(int helpTableId, HelpLibrary library) {
    if (resources::findHelpTable(helpTableId) == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<HelpInstance>(new HelpInstance(helpTableId, std::move(library)));
}

HelpInstance::HelpInstance(int helpTableId, HelpLibrary library)
    : helpTableId_(helpTableId), library_(std::move(library)) {
    if (qApp != nullptr) {
        qApp->installEventFilter(this);
    }
}

HelpInstance::~HelpInstance() {
    delete window_;
}

int HelpInstance::panelFor(int windowId, int controlId) const {
    const resources::HelpTable* table = resources::findHelpTable(helpTableId_);
    const resources::HelpSubtable* subtable =
        table != nullptr ? resources::findHelpSubtable(*table, windowId) : nullptr;
    if (subtable == nullptr) {
        return 0;
    }
    for (const resources::HelpItem& item : subtable->items) {
        if (item.controlId == controlId && controlId != 0) {
            return item.panelId;
        }
    }
    return subtable->extendedPanel;
}

bool HelpInstance::showHelpFor(const WindowObject& window, int controlId) {
    // A window without help of its own is covered by the help of its owner. A window
    // whose help table entry is empty (the About dialog) has no help at all.
    const resources::HelpTable* table = resources::findHelpTable(helpTableId_);
    for (const WindowObject* w = &window; w != nullptr; w = w->owner()) {
        const int panel = panelFor(w->resourceId(), w == &window ? controlId : 0);
        if (panel != 0) {
            if (showPanel(panel)) {
                return true;
            }
            sayHelpIsMissing(panel);
            return false;
        }
        if (table != nullptr && resources::findHelpSubtable(*table, w->resourceId()) != nullptr) {
            return false;
        }
    }
    return false;
}

bool HelpInstance::showPanel(int panelId) {
    const HelpPanel* panel = library_.panel(panelId);
    if (panel == nullptr) {
        return false;
    }
    ensureWindow();
    browser_->setHtml(panelHtml(*panel));
    shownPanel_ = panelId;
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

void HelpInstance::sayHelpIsMissing(int panelId) const {
    const std::string why =
        !library_.problem().empty()
            ? library_.problem()
            : filledIn(kitText(QUARRY_TR("Kit", "the help library lacks panel %1")),
                       {std::to_string(panelId)});
    showMessage(nullptr, filledIn(kitText(QUARRY_TR("Kit", "Help is not available: %1.")), {why}),
                {}, MessageOk | MessageWarning | MessageMovable);
}

QDialog* HelpInstance::helpWindow() const {
    return window_;
}

void HelpInstance::ensureWindow() {
    if (window_ != nullptr) {
        return;
    }
    // One help window for the whole program, not owned by any page so that it can stay
    // open beside the main window.
    window_ = new QDialog(nullptr, Qt::Window);
    window_->setObjectName(QStringLiteral("help-window"));
    window_->setWindowTitle(QString::fromStdString(Application::instance().title()));
    browser_ = new QTextBrowser(window_);
    browser_->setOpenLinks(false);
    auto* layout = new QVBoxLayout(window_);
    layout->addWidget(browser_);
    window_->resize(480, 360);
}

QString HelpInstance::panelHtml(const HelpPanel& panel) {
    QString html = QStringLiteral("<h2>%1</h2>").arg(escaped(panel.title));
    bool inList = false;
    for (const HelpBlock& block : panel.blocks) {
        const bool bullet = block.kind == HelpBlock::Kind::Bullet;
        if (bullet != inList) {
            html += bullet ? QStringLiteral("<ul>") : QStringLiteral("</ul>");
            inList = bullet;
        }
        switch (block.kind) {
        case HelpBlock::Kind::Heading:
            html += QStringLiteral("<h3>%1</h3>").arg(escaped(block.text));
            break;
        case HelpBlock::Kind::Bullet:
            html += QStringLiteral("<li>%1</li>").arg(escaped(block.text));
            break;
        case HelpBlock::Kind::Paragraph:
            html += QStringLiteral("<p>%1</p>").arg(escaped(block.text));
            break;
        }
    }
    if (inList) {
        html += QStringLiteral("</ul>");
    }
    return html;
}

bool HelpInstance::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A click on a label or on a page's background moves no focus, yet it says
        // where the user is: help asked for next is about that place. The press passes
        // the widget clicked and then its parents; the deepest widget under the mouse
        // is the one clicked each time.
        if (auto* receiver = qobject_cast<QWidget*>(watched)) {
            QWidget* under =
                receiver->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            pointed_ = under != nullptr ? under : receiver;
        }
        return false;
    case QEvent::FocusIn: {
        // A window or menu handing the focus back moves nothing within the window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            pointed_ = nullptr;
        }
        return false;
    }
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto* target = qobject_cast<QWidget*>(watched);
    if (key->key() != Qt::Key_F1 || target == nullptr) {
        return false;
    }
    // The key reaches the filter once for every widget it passes; the first decides.
    const QWidget* subject = helpSubject(*target);
    WindowObject* window = WindowObject::containing(subject);
    if (window == nullptr) {
        return false;
    }
    window->sendHelp(window->controlIdOf(subject));
    return true;
}

const QWidget* HelpInstance::helpSubject(const QWidget& keyTarget) const {
    if (pointed_ != nullptr && pointed_->isVisible() && pointed_->window() == keyTarget.window()) {
        return pointed_;
    }
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : &keyTarget;
}

} // namespace quarry::gui
