#pragma once

#include <QLabel>
#include <QString>

namespace quarry::gui {

/// The one-line status text under a notebook page. A text longer than the line ends in
/// "…" at the line's end, and its tool tip and accessible name keep it whole; a long
/// text never makes the window wider.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent);

    /// Shows `text`, shortened to the line's width when it does not fit.
    void setFullText(const QString& text);
    /// Returns the text last set, whole.
    const QString& fullText() const { return fullText_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitText();

    QString fullText_;
};

} // namespace quarry::gui
