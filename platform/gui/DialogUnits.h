#pragma once

#include <QRect>

class QFont;

namespace quarry::gui {

/// Converts template geometry in dialog units into pixels: an x unit is a quarter of
/// the dialog font's average character width (of its letters), a y unit an eighth of its
/// character height. Template y counts upward from the bottom edge; Qt's from the top.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(double averageCharWidth, double charHeight);

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;

    /// The rectangle of a template item (x, y, cx, cy; origin bottom left) inside a
    /// parent `parentHeight` pixels high, in Qt's top-left coordinates. Edges are
    /// rounded, not sizes, so neighbours that touch in the template touch on screen.
    QRect toPixels(int x, int y, int cx, int cy, int parentHeight) const;

    double averageCharWidth() const { return charWidth_; }
    double charHeight() const { return charHeight_; }

private:
    double charWidth_;
    double charHeight_;
};

} // namespace quarry::gui
