#ifndef UI_TRANSMISSIONRATIOITEM_PAGE_H
#define UI_TRANSMISSIONRATIOITEM_PAGE_H

#include <QString>
#include <QWidget>

class HoldStepper;
class Ui_TransmissionRatioItem;

// One row of the steps-per-unit page: the axis name, a minus button, the
// value and a plus button. Holding a button steps the value by 1, and by 10
// from the 30th repeat on, within the row's limits; the value is drawn in red
// while its text differs from the reference (the value at opening or at the
// last save).
class TransmissionRatioItem : public QWidget
{
    Q_OBJECT

public:
    TransmissionRatioItem(QString name, QString value, int max, int min, QWidget* parent);
    ~TransmissionRatioItem() override;

    // The shown value text.
    QString getValue() const;
    // Whether the shown value differs from the reference.
    bool isValueChang() const;
    // The shown value becomes the reference, drawn in the normal colour.
    void valueReset();
    // Replace the name or the value text as given, without limits and
    // without touching the changed mark or the colour.
    void setName(QString name);
    void setValue(QString value);
    // Draws the value red while its text differs from the reference.
    void valueStyleChange();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Ui_TransmissionRatioItem* form;
    HoldStepper* stepper;
    int maxValue;
    int minValue;
    bool changed;
    QString referenceValue;
};

#endif
