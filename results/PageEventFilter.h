#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace quarry {

/// Catches, on a page widget, the Delete and F2 keys and the double click of the
/// middle mouse button: they reach the page from whichever of its controls leaves them
/// unused. Widgets that would use a key themselves (a view that renames the record
/// under its focus on F2) are watched too, so that the page's meaning wins.
class PageEventFilter : public QObject {
    Q_OBJECT
public:
    /// What the filter starts.
    struct Actions {
        std::function<void()> deletePressed;
        std::function<void()> renamePressed;
        std::function<void()> middleDoubleClicked;
    };

    /// Watches `page` (and is owned by it) until it goes.
    PageEventFilter(QWidget& page, Actions actions);

    /// Watches `widget` as well, before it handles the keys itself.
    void watch(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Actions actions_;
};

} // namespace quarry
