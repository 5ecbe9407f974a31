#ifndef UI_PRESETEDITOR_PAGE_H
#define UI_PRESETEDITOR_PAGE_H

#include <QString>
#include <QWidget>

class Config;
class QLabel;
class QLineEdit;
class QToolButton;

// What the two material preset editors share: a nozzle row and a bed row,
// each showing its stored temperature; tapping a row opens the numeric keypad
// below the rows, OK takes the typed value (clamped to the heater's range)
// into the row, Save stores both values and closes the page, Back closes it
// without storing anything.
//
// The editors' forms use the same object names for everything but the row
// titles and the row buttons; the editor binds them after building its form
// and binds its row buttons to chooseNozzleRow() and chooseBedRow().
class PresetEditor : public QWidget
{
    Q_OBJECT

public:
    // The preset's configuration accessors.
    struct Preset {
        int (Config::*nozzle)();
        int (Config::*setNozzle)(int);
        int (Config::*bed)();
        int (Config::*setBed)(int);
    };

    // Allowed set-points, the same as the preheat dialog's.
    static const int kNozzleMin = 20;
    static const int kNozzleMax = 260;
    static const int kBedMin = 20;
    static const int kBedMax = 110;

    // The typed text as a set-point: the number (0 when the text is empty,
    // not a decimal number or too long) clamped to [minimum, maximum], where
    // `minimum` stands for everything at or below it.
    static int clampEntry(const QString& typed, int minimum, int maximum);

protected:
    PresetEditor(const Preset& preset, QWidget* parent);

    // Finds the form's widgets, reads the stored values (a missing key is
    // written with its default) and shows the rows with the keypad hidden.
    void bindForm();
    void chooseNozzleRow();
    void chooseBedRow();

private slots:
    void on_dig_0_clicked();
    void on_dig_1_clicked();
    void on_dig_2_clicked();
    void on_dig_3_clicked();
    void on_dig_4_clicked();
    void on_dig_5_clicked();
    void on_dig_6_clicked();
    void on_dig_7_clicked();
    void on_dig_8_clicked();
    void on_dig_9_clicked();
    void on_btn_delete_clicked();
    void on_btn_esc_clicked();
    void on_btn_ok_clicked();
    void on_btn_dot_clicked();
    void on_save_clicked();
    void on_back_clicked();
    void on_back_pressed();
    void on_back_released();

private:
    enum Target { None = 0, Nozzle = 1, Bed = 2 };

    void chooseRow(Target target);
    void showKeyboardPage();
    void hideKeyboardPage();
    // Inserts the first character of a key's text at the entry's cursor.
    void getButtonLetter(const QString& key);
    void digitClicked(int digit);
    void clearEntry();

    Preset m_preset;
    QWidget* m_nozzleRow = nullptr;
    QLabel* m_nozzleValue = nullptr;
    QWidget* m_bedRow = nullptr;
    QLabel* m_bedValue = nullptr;
    QWidget* m_keypad = nullptr;
    QLineEdit* m_input = nullptr;
    QToolButton* m_save = nullptr;
    QToolButton* m_back = nullptr;

    // Row being edited (stays after OK or Esc), the digits typed so far, and
    // the values shown and saved.
    int inputTarget = None;
    QString inputText;
    int nozzleTemp = 0;
    int platformTemp = 0;
};

#endif
