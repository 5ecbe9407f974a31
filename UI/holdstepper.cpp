/*
 * Turns two buttons and a label into a number stepper that repeats while a button is held. A press
 * starts the timer and fixes the direction, tick() moves the value through stepBy(), and release
 * stops it; with clickSteps on, a click adds a step of its own. The value is compared with a
 * reference to choose the label's style. The buttons and label are supplied by the caller and must
 * outlive their use here.
 */
#include "UI/holdstepper.h"

#include "tools/timings.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

// The label is not touched here; it first shows a value after reset() or load().
HoldStepper::HoldStepper(QAbstractButton* minus, QAbstractButton* plus, QLabel* label, const Settings& settings,
                         QObject* parent)
    : QObject(parent),
      m_minus(minus),
      m_plus(plus),
      m_label(label),
      m_settings(settings),
      m_repeat(new QTimer(this)),
      m_value(settings.minimum),
      m_reference(settings.minimum),
      m_repeatCount(0),
      m_direction(None),
      m_marked(false)
{
    m_repeat->setInterval(timings().holdRepeatMs);
    connect(m_repeat, &QTimer::timeout, this, &HoldStepper::tick);
    connect(m_minus, &QAbstractButton::pressed, this, &HoldStepper::minusPressed);
    connect(m_plus, &QAbstractButton::pressed, this, &HoldStepper::plusPressed);
    connect(m_minus, &QAbstractButton::released, this, &HoldStepper::released);
    connect(m_plus, &QAbstractButton::released, this, &HoldStepper::released);
    connect(m_minus, &QAbstractButton::clicked, this, &HoldStepper::minusClicked);
    connect(m_plus, &QAbstractButton::clicked, this, &HoldStepper::plusClicked);
}

bool HoldStepper::isHeld() const
{
    // The running timer is the hold state, so this turns false once a limit stops the repeat, even
    // with the finger still down.
    return m_repeat->isActive();
}

void HoldStepper::reset(int value)
{
    m_value = value;
    if (m_value >= m_settings.maximum) {
        m_value = m_settings.maximum;
        m_plus->setEnabled(false);
    }
    if (m_value <= m_settings.minimum) {
        m_value = m_settings.minimum;
        m_minus->setEnabled(false);
    }
    m_reference = value;
    m_marked = false;
    show();
}

void HoldStepper::markReference()
{
    m_reference = m_value;
    show();
}

// Takes the value as it is: one beyond the limits is shown unclamped, unlike in reset().
void HoldStepper::load(int value)
{
    m_value = value;
    m_reference = value;
    m_marked = false;
    if (m_value >= m_settings.maximum)
        m_plus->setEnabled(false);
    else if (m_value <= m_settings.minimum)
        m_minus->setEnabled(false);
    show();
}

void HoldStepper::minusPressed()
{
    press(Down);
}

void HoldStepper::plusPressed()
{
    press(Up);
}

void HoldStepper::press(Direction direction)
{
    m_repeat->start();
    m_repeatCount = 0;
    m_direction = direction;
    // stepBy() disables a button at its limit, so heading the other way has to bring it back.
    QAbstractButton* opposite = direction == Up ? m_minus : m_plus;
    if (!opposite->isEnabled())
        opposite->setEnabled(true);
}

void HoldStepper::released()
{
    m_repeat->stop();
    m_direction = None;
    m_repeatCount = 0;
}

void HoldStepper::minusClicked()
{
    // Without click steps the timer alone moves the value, and a press shorter than one interval
    // changes nothing.
    if (!m_settings.clickSteps)
        return;
    m_repeatCount = 0;
    stepBy(Down, m_settings.step);
    show();
}

void HoldStepper::plusClicked()
{
    if (!m_settings.clickSteps)
        return;
    m_repeatCount = 0;
    stepBy(Up, m_settings.step);
    show();
}

void HoldStepper::tick()
{
    ++m_repeatCount;
    if (m_direction != None) {
        // With step 1, bigStep 10 and bigStepFromTick 5, ticks one to four move by 1 and the fifth
        // by 10. A bigStep of 0 turns this off.
        const bool big = m_settings.bigStep > 0 && m_repeatCount >= m_settings.bigStepFromTick;
        if (stepBy(m_direction, big ? m_settings.bigStep : m_settings.step))
            m_repeat->stop();
    }
    show();
}

// Returns true when the limit is reached. With a maximum of 100, 95 plus 10 gives 105, is cut to
// 100 and disables plus.
bool HoldStepper::stepBy(Direction direction, int amount)
{
    if (direction == Up) {
        m_value += amount;
        if (m_value >= m_settings.maximum) {
            m_value = m_settings.maximum;
            m_plus->setEnabled(false);
            return true;
        }
    } else {
        m_value -= amount;
        if (m_value <= m_settings.minimum) {
            m_value = m_settings.minimum;
            m_minus->setEnabled(false);
            return true;
        }
    }
    return false;
}

void HoldStepper::show()
{
    m_label->setText(QString::number(m_value) + m_settings.suffix);
    if (m_value == m_reference) {
        m_label->setStyleSheet(m_settings.normalStyle);
        // m_marked remembers that the changed style is set, so it is not applied again on each
        // tick.
        m_marked = false;
    } else if (!m_marked) {
        m_label->setStyleSheet(m_settings.changedStyle);
        m_marked = true;
    }
    // Sent on every refresh, even when the number is the same, as after markReference().
    emit valueChanged(m_value);
}
