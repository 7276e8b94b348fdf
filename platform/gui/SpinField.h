#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QAbstractSpinBox>
#include <QPointer>

namespace quarry::gui {

/// A numeric spin field with 64-bit value and limits (a file size passes 2 GiB). Several
/// fields can share one pair of arrows: the servants show none, and the master's arrows
/// step whichever field of the group the user was in last. Each field keeps its own value
/// and limits; a step past a limit wraps round to the other one. Qt's accessible
/// interface for spin boxes reads the value, the limits and the step through the
/// properties, so a screen reader can say that a day runs from 1 to 31.
class SpinField : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(qint64 value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(qint64 minimum READ minimum)
    Q_PROPERTY(qint64 maximum READ maximum)
    Q_PROPERTY(qint64 stepSize READ stepSize)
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

    std::int64_t value() const { return value_; }
    /// Sets the value, kept within the limits.
    void setValue(std::int64_t value);
    std::int64_t minimum() const { return minimum_; }
    std::int64_t maximum() const { return maximum_; }
    /// Sets both limits (upper raised to lower if below) and pulls the value in.
    void setRange(std::int64_t minimum, std::int64_t maximum);
    /// The step that assistive technology's increase and decrease take (they set the
    /// value plus or minus it): 1 unless the field's arrows step farther.
    std::int64_t stepSize() const { return stepSize_; }
    void setStepSize(std::int64_t step) { stepSize_ = step; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;

signals:
    /// The value changed, by a step, typing or setValue().
    void valueChanged(qint64 value);
    /// The user let go of an arrow (mouse or key) after spinning `field`.
    void spinEnded(quarry::gui::SpinField* field);

protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool onArrows(const QPoint& position) const;
    void stepOwnValue(int steps);
    void removeServant(SpinField* servant);
    void showValue();
    void takeTypedText(const QString& text);

    // Master and servants unregister from each other when destroyed.
    SpinField* master_ = nullptr;
    std::vector<SpinField*> servants_;
    SpinField* active_ =
        nullptr; ///< master only: the field the arrows step; a servant unregisters itself
    QPointer<SpinField> lastStepped_;
    StepHook stepHook_;
    bool arrowPressed_ = false;
    std::int64_t value_ = 0;
    std::int64_t minimum_ = 0;
    std::int64_t maximum_ = 99;
    std::int64_t stepSize_ = 1;
};

} // namespace quarry::gui
