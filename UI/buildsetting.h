#ifndef UI_BUILDSETTING_PAGE_H
#define UI_BUILDSETTING_PAGE_H

#include <QDialog>

// The print settings pop-up of the print page. The print page builds it
// hidden and closes it when the page goes.
class BuildSetting : public QDialog
{
    Q_OBJECT

public:
    // isGxFile and materialUsed describe the running job.
    BuildSetting(bool isGxFile, int materialUsed, QWidget* parent = nullptr);
    ~BuildSetting() override;

    bool isGxJob() const { return m_isGxFile; }
    int materialUsed() const { return m_materialUsed; }

    // The open pop-up; null when none exists.
    static BuildSetting* instBuildSetting;

public slots:
    // The print page has paused and moved the head away for a material change.
    void slotPrintPauseToHome();

private:
    bool m_isGxFile;
    int m_materialUsed;
};

#endif
