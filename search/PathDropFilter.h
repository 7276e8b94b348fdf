#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>

class QWidget;

namespace quarry {

/// Lets folders and files from a file manager be dropped onto a widget: every drag over
/// it is accepted as a move, and a drop hands over the local paths of its "file://" URLs
/// and whether it carried anything else.
class PathDropFilter : public QObject {
public:
    using DropHandler =
        std::function<void(const std::vector<std::string>& localPaths, bool hadOtherUrls)>;

    explicit PathDropFilter(DropHandler onDrop) : onDrop_(std::move(onDrop)) {}

    /// Makes `widget` accept drops and take them here instead of its own handling.
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DropHandler onDrop_;
};

} // namespace quarry
