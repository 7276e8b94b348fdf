#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

class QTabWidget;

namespace quarry::gui {

class WindowObject;

/// A notebook of major-tab pages, each a window loaded with loadAsPage(), with one
/// status line per page below it. Pages are addressed by the page ids insertPage()
/// returns. The notebook sizes every page to its page area, and is never smaller than
/// its largest page's minimum size. A tab's mnemonic letter turns to its page only
/// while the page on top has no control with that letter: the page's controls win, so
/// that a letter used on the page never turns the notebook by surprise.
class Notebook : public QWidget {
    Q_OBJECT
public:
    explicit Notebook(QWidget* parent = nullptr);
    ~Notebook() override;

    /// Inserts `page` (loaded with loadAsPage()) after the last page, with `tabText`
    /// ("~" marks the mnemonic). Returns the page id, 0 when the page is not loaded as
    /// a page or is already in a notebook.
    int insertPage(WindowObject& page, std::string_view tabText);

    /// Sets the tab text of page `pageId`; false for an unknown page.
    bool setTabText(int pageId, std::string_view tabText);
    /// The tab text with "~" before its mnemonic letter; "" for an unknown page.
    std::string tabText(int pageId) const;
    /// Whether the tab's mnemonic letter turns to page `pageId` now; false for an
    /// unknown page.
    bool tabMnemonicActive(int pageId) const;

    /// Sets the status line of page `pageId`; it shows this text whenever the page is
    /// on top. False for an unknown page.
    bool setStatusText(int pageId, std::string_view text);
    /// The text last set for page `pageId`'s status line.
    std::string statusText(int pageId) const;

    /// The id of the page on top, 0 when there is none.
    int topPage() const;
    /// Turns to page `pageId`; false for an unknown page.
    bool turnTo(int pageId);

    /// Makes every major tab at least `width` x `height` pixels.
    void setTabMinimumSize(int width, int height);

    /// Page ids in notebook order.
    std::vector<int> pageIds() const;
    /// The window of page `pageId`, or nullptr.
    WindowObject* pageWindow(int pageId) const;

protected:
    bool event(QEvent* event) override;

private:
    struct Page;
    const Page* findPage(int pageId) const;
    Page* findPage(int pageId);
    void onCurrentChanged(int index);
    void yieldTabMnemonics();

    QTabWidget* tabs_;
    std::vector<Page> pages_;
    int nextPageId_ = 1;
    int lastTopIndex_ = -1;
};

} // namespace quarry::gui
