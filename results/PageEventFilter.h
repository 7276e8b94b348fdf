#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace quarry {

/// Catches, on a page widget, the Delete key and the double click of the middle mouse
/// button: both reach the page from whichever of its controls leaves them unused.
class PageEventFilter : public QObject {
    Q_OBJECT
public:
    /// Watches `page` (and is owned by it) until it goes.
    PageEventFilter(QWidget& page, std::function<void()> deletePressed,
                    std::function<void()> middleDoubleClicked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> deletePressed_;
    std::function<void()> middleDoubleClicked_;
};

} // namespace quarry
