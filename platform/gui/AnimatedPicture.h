#pragma once

#include <memory>
#include <span>
#include <vector>

#include <QAbstractButton>
#include <QTimer>

class QSvgRenderer;

namespace quarry::gui {

/// A picture button that shows one of its SVG frames and, while its interval is not 0,
/// moves on to the next frame every interval.
class AnimatedPicture : public QAbstractButton {
    Q_OBJECT
public:
    /// `frameIds` are icon ids of the resources, in the order shown.
    explicit AnimatedPicture(std::span<const int> frameIds, QWidget* parent = nullptr);
    ~AnimatedPicture() override;

    int frameCount() const { return static_cast<int>(frames_.size()); }
    int shownFrame() const { return shown_; }
    /// Shows frame `index`; false when there is no such frame.
    bool setShownFrame(int index);

    int interval() const { return interval_; }
    /// Milliseconds between frames; 0 stops the animation on the frame shown.
    void setInterval(int milliseconds);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    std::vector<std::unique_ptr<QSvgRenderer>> frames_;
    int shown_ = 0;
    int interval_ = 0;
    QTimer timer_;
};

} // namespace quarry::gui
