#ifndef UI_BUILDPREVIEW_PAGE_H
#define UI_BUILDPREVIEW_PAGE_H

#include <QDialog>
#include <QString>

// The preview page of one job file, with its Build button.
class BuildPreview : public QDialog
{
    Q_OBJECT

public:
    BuildPreview(QString path, QWidget* parent = nullptr);
    ~BuildPreview() override;

    // The open page; null when none is open.
    static BuildPreview* instBuildPreview;

private slots:
    void on_btn_build_clicked();

private:
    QString m_path;
};

#endif
