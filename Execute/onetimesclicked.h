#ifndef EXECUTE_ONETIMESCLICKED_H
#define EXECUTE_ONETIMESCLICKED_H

#include <QString>
#include <QWidget>

class QToolButton;

// The process-wide one-click guard. A button handler that finds the guard
// taken returns at once; otherwise it takes it, which blocks every guarded
// handler until the release timer fires (100 ms later, on the GUI thread's
// event loop). GUI thread only.
class COneTimesClicked : public QWidget
{
    Q_OBJECT

public:
    COneTimesClicked();
    ~COneTimesClicked() override;

    bool isHasClicked() const;

    // Takes the guard: remembers a non-null button and its style name,
    // delivers the pending events (queued taps then find the guard taken)
    // and arms the release.
    void setOneTimesClicked(QToolButton* button, QString styleName);

private slots:
    void slot_oneTimesClicked();

private:
    static bool hasClicked;
    QToolButton* m_button;
    QString m_styleName;
};

// The one guard of the process, built on first use.
COneTimesClicked* OneTimesClicked();

#endif
