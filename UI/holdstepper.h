#ifndef UI_HOLDSTEPPER_H
#define UI_HOLDSTEPPER_H

#include <QObject>
#include <QString>

class QAbstractButton;
class QLabel;
class QTimer;

// One whole-number value stepped by a minus and a plus button. Pressing a
// button starts a repeat that steps the value while it is held; a tap steps
// it once. At a limit the button that would pass it is disabled until the
// opposite one is pressed. The value label shows the value and is drawn in
// the "changed" style while the value differs from its reference.
class HoldStepper : public QObject
{
    Q_OBJECT

public:
    struct Settings {
        int minimum = 0;
        int maximum = 0;
        // Step of a tap and of the first repeats.
        int step = 1;
        // Larger step from this repeat on (0: never).
        int bigStep = 0;
        int bigStepFromTick = 0;
        // Whether the click that ends a press steps the value once more.
        bool clickSteps = true;
        // The label's text for a value.
        QString suffix;
        // Style sheets of the label with the value at its reference or away from it.
        QString normalStyle;
        QString changedStyle;
    };

    HoldStepper(QAbstractButton* minus, QAbstractButton* plus, QLabel* label, const Settings& settings,
                QObject* parent);

    int value() const { return m_value; }
    int reference() const { return m_reference; }
    bool isHeld() const;

    // Sets the value, clamped to the limits (the button at a limit is
    // disabled); the value as given becomes the reference.
    void reset(int value);
    // The current value becomes the reference.
    void markReference();
    // Shows `value` as it is, even beyond a limit (the first step in the
    // other direction starts from it), as the reference. At or above the
    // maximum plus is disabled, otherwise at or below the minimum minus.
    void load(int value);
    // Moves the value to `value` as it is and leaves the label, the
    // reference and the style alone: for an owner that shows the value its
    // own way.
    void setValueQuietly(int value) { m_value = value; }

signals:
    void valueChanged(int value);

private slots:
    void minusPressed();
    void plusPressed();
    void released();
    void minusClicked();
    void plusClicked();
    void tick();

private:
    enum Direction { Down = 0, Up = 1, None = 2 };

    void press(Direction direction);
    // Moves the value by `amount` in `direction`; true when a limit was reached.
    bool stepBy(Direction direction, int amount);
    void show();

    QAbstractButton* m_minus;
    QAbstractButton* m_plus;
    QLabel* m_label;
    Settings m_settings;
    QTimer* m_repeat;
    int m_value;
    int m_reference;
    int m_repeatCount;
    Direction m_direction;
    bool m_marked;
};

#endif
