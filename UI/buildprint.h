#ifndef UI_BUILDPRINT_PAGE_H
#define UI_BUILDPRINT_PAGE_H

#include "Execute/executereturnhome.h"

#include <QDialog>
#include <QString>

class QLabel;

// The print page of one job file. `resume` continues a print interrupted by
// a power loss from the line handed to the link beforehand.
class BuildPrint : public QDialog, public ReturnHomeListener
{
    Q_OBJECT

public:
    BuildPrint(QString path, bool resume, QWidget* parent = nullptr);
    ~BuildPrint() override;

    void checkReturnHomeDone() override;

    const QString& printFilePath() const;
    bool isResumePrint() const;

    // The open print page; null when none is open.
    static BuildPrint* instBuildPrint;

public slots:
    void showPrintProgress(float persent);
    void slot_printOver();
    void slot_printPause();
    void slot_printResume();
    void slot_printQuit();
    void on_play_pause_pressed();
    // Ends the running job.
    void slot_printAbort();
    // The job is over or stopped: nothing is left to resume after a power loss.
    void printStop();

private:
    void showState(const QString& state);

    QString m_path;
    bool m_resume;
    QLabel* m_progress;
};

// The print thread's body (argument: the print page): streams the page's job
// file and returns when the job has ended.
void* startPrintPthread(void* buildPrint);

#endif
