#pragma once

#include <QColor>
#include <QObject>

class QWidget;

namespace quarry::gui {

/// Gives a control the foreground colour its template fixes wherever text in that colour
/// stays readable on the control's background, and the palette's own text colour
/// elsewhere (a dark scheme, a high-contrast theme). Decided again after every palette
/// change. A disabled control always shows the palette's disabled text.
class FixedColour : public QObject {
public:
    /// Applies `colour` to `widget` as far as it stays readable, now and after each
    /// palette change. The keeper is a child of `widget` and goes with it.
    static void attach(QWidget& widget, const QColor& colour);

    FixedColour(const FixedColour&) = delete;
    FixedColour& operator=(const FixedColour&) = delete;
    ~FixedColour() override = default;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FixedColour(QWidget& widget, const QColor& colour);
    void scheduleCheck();
    void apply();

    QWidget& widget_;
    QColor colour_;
    bool checkPending_ = false;
    bool applied_ = false; ///< whether the widget shows colour_ now
};

} // namespace quarry::gui
