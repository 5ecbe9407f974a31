#ifndef UI_BUILDSETTING_PAGE_H
#define UI_BUILDSETTING_PAGE_H

#include <QWidget>

class QMouseEvent;
class SerialObject;
class Ui_BuildSetting;

// The print settings pop-up of the print page: replace the material (pause,
// then the unload page in its paused-print mode), the light, and the in-print
// adjust dialog. The print page builds it hidden, shows it from its settings
// button and closes it when the page goes; a press outside the panel hides it.
class BuildSetting : public QWidget
{
    Q_OBJECT

public:
    // isGxFile and materialUsed describe the running job.
    BuildSetting(bool isGxFile, int materialUsed, QWidget* parent = nullptr);
    ~BuildSetting() override;

    bool isGxJob() const { return m_isGxFile; }
    int materialUsed() const { return m_materialUsed; }
    // Whether the user asked to replace the material and the unload page is
    // still to open.
    bool replaceMaterialRequested() const { return m_replaceMaterial; }

    // The open pop-up; null when none exists.
    static BuildSetting* instBuildSetting;

public slots:
    // The print page's pause has come to rest: opens the unload page when the
    // material is to be replaced.
    void slotPrintPauseToHome();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void on_btn_light_clicked();
    void on_btn_printDetail_clicked();
    void on_btn_replaceMaterial_clicked();

private:
    Ui_BuildSetting* ui;
    SerialObject* m_serial;
    bool m_isGxFile;
    int m_materialUsed;
    bool m_replaceMaterial;
};

#endif
