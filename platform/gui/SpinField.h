#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QSpinBox>

namespace quarry::gui {

/// A numeric spin field. Several fields can share one pair of arrows: the servants show
/// none, and the master's arrows step whichever field of the group the user was in last.
/// Each field keeps its own value and limits.
class SpinField : public QSpinBox {
    Q_OBJECT
public:
    /// Asked before a field is stepped; returning true means the step was handled and
    /// the field is left alone.
    using StepHook = std::function<bool(SpinField& field, int steps)>;

    /// `readOnly`: the user cannot type, but the arrows and arrow keys still spin.
    SpinField(bool readOnly, QWidget* parent = nullptr);
    ~SpinField() override;

    /// Makes `master` drive this field (nullptr: the field drives itself again).
    void setMaster(SpinField* master);
    SpinField* master() const { return master_; }

    void setStepHook(StepHook hook) { stepHook_ = std::move(hook); }

    /// The field the master's arrows step now (the field itself when it has no servants).
    SpinField* steppedField();

    void stepBy(int steps) override;

signals:
    /// The user let go of an arrow (mouse or key) after spinning `field`.
    void spinEnded(quarry::gui::SpinField* field);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool onArrows(const QPoint& position) const;
    void stepOwnValue(int steps);
    void removeServant(SpinField* servant);

    // Master and servants unregister from each other when destroyed.
    SpinField* master_ = nullptr;
    std::vector<SpinField*> servants_;
    SpinField* active_ =
        nullptr; ///< master only: the field the arrows step; a servant unregisters itself
    QPointer<SpinField> lastStepped_;
    StepHook stepHook_;
    bool arrowPressed_ = false;
};

} // namespace quarry::gui
