/*
 * Edits a material's nozzle and bed temperatures on a form that a derived class supplies.
 * bindForm() has to run after that form is built and before other methods, since it fills the
 * widget pointers they use. Choosing a row sets inputTarget and opens the keypad, the keys edit
 * inputText, and OK clamps that text into nozzleTemp or platformTemp. Only Save passes the two
 * numbers on to the configuration, through the member function pointers in m_preset.
 */
#include "UI/preseteditor.h"

#include "Config/config.h"
#include "UI/pageframe.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QString kChosenRow = QStringLiteral("background-color:#FFFFFF;");
const QString kOtherRow = QStringLiteral("background-color:#f0f0f0;");
const QString kChosenValue = QStringLiteral("color:#C2172D;font:16px;border:0px;");
const QString kOtherValue = QStringLiteral("color:#222222;font:16px;border:0px;");

template <typename T>
T* child(QWidget* page, const char* name)
{
    T* w = page->findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(w, "PresetEditor", name);
    return w;
}

}  // namespace

// With the nozzle limits 20 and 260, "300" gives 260, "185" stays 185 and an empty text gives 20.
// A number too long for an int also ends at 20, not at 260, because it was read as 0.
int PresetEditor::clampEntry(const QString& typed, int minimum, int maximum)
{
    // toInt() gives 0 for an empty text, a non-number and an overflow.
    const int value = typed.trimmed().toInt();
    if (value > maximum)
        return maximum;
    if (value <= minimum)
        return minimum;
    return value;
}

PresetEditor::PresetEditor(const Preset& preset, QWidget* parent)
    : QWidget(parent), m_preset(preset)
{
}

void PresetEditor::bindForm()
{
    m_nozzleRow = child<QWidget>(this, "nozzle_widget");
    m_nozzleValue = child<QLabel>(this, "show_Nozzle_temp_lable");
    m_bedRow = child<QWidget>(this, "platform_widget");
    m_bedValue = child<QLabel>(this, "show_Platform_temp_lable");
    m_keypad = child<QWidget>(this, "digital_widget");
    m_input = child<QLineEdit>(this, "input");
    m_save = child<QToolButton>(this, "save");
    m_back = child<QToolButton>(this, "back");

    PageFrame::placeBelowStatus(this, false);
    inputTarget = None;

    Config* config = getConfigFile()->configFile();
    // The preset's member pointers choose which material's getters run, so this class needs no
    // material names.
    nozzleTemp = (config->*m_preset.nozzle)();
    platformTemp = (config->*m_preset.bed)();
    m_nozzleValue->setText(QString::number(nozzleTemp));
    m_bedValue->setText(QString::number(platformTemp));
    hideKeyboardPage();
}

void PresetEditor::chooseNozzleRow()
{
    chooseRow(Nozzle);
}

void PresetEditor::chooseBedRow()
{
    chooseRow(Bed);
}

// Treats every target other than Nozzle as the bed, so None must not be passed in.
void PresetEditor::chooseRow(Target target)
{
    inputTarget = target;
    QWidget* chosenRow = target == Nozzle ? m_nozzleRow : m_bedRow;
    QLabel* chosenValue = target == Nozzle ? m_nozzleValue : m_bedValue;
    QWidget* otherRow = target == Nozzle ? m_bedRow : m_nozzleRow;
    QLabel* otherValue = target == Nozzle ? m_bedValue : m_nozzleValue;
    chosenRow->setStyleSheet(kChosenRow);
    chosenValue->setStyleSheet(kChosenValue);
    otherRow->setStyleSheet(kOtherRow);
    otherValue->setStyleSheet(kOtherValue);
    // What was typed for the other row stays in the entry.
    showKeyboardPage();
}

void PresetEditor::showKeyboardPage()
{
    m_keypad->show();
    // Save is out of reach while the keypad is open, so an entry has to be ended with OK or Esc
    // first.
    m_save->hide();
}

void PresetEditor::hideKeyboardPage()
{
    m_keypad->hide();
    m_save->show();
}

// inputText is the master copy and the line edit only mirrors it. With "20" and the cursor at 1,
// key "5" gives "250" and cursor 2.
void PresetEditor::getButtonLetter(const QString& key)
{
    if (key.isEmpty())
        return;
    // The cursor belongs to the widget, so it is bounded to inputText before it is used as an
    // index.
    const int p = qBound(0, m_input->cursorPosition(), inputText.size());
    inputText.insert(p, key.at(0));
    m_input->setText(inputText);
    // setText() moves the cursor to the end, so it is put back behind the new character.
    m_input->setCursorPosition(p + 1);
}

void PresetEditor::digitClicked(int digit)
{
    const QString name = QStringLiteral("dig_") + QString::number(digit);
    QToolButton* key = findChild<QToolButton*>(name);
    // The key's own label is typed; the plain digit stands in when the form has no such button.
    getButtonLetter(key ? key->text() : QString::number(digit));
}

void PresetEditor::on_dig_0_clicked() { digitClicked(0); }
void PresetEditor::on_dig_1_clicked() { digitClicked(1); }
void PresetEditor::on_dig_2_clicked() { digitClicked(2); }
void PresetEditor::on_dig_3_clicked() { digitClicked(3); }
void PresetEditor::on_dig_4_clicked() { digitClicked(4); }
void PresetEditor::on_dig_5_clicked() { digitClicked(5); }
void PresetEditor::on_dig_6_clicked() { digitClicked(6); }
void PresetEditor::on_dig_7_clicked() { digitClicked(7); }
void PresetEditor::on_dig_8_clicked() { digitClicked(8); }
void PresetEditor::on_dig_9_clicked() { digitClicked(9); }

// Works as a backspace: "250" with the cursor at 2 becomes "20" with the cursor at 1. At the start
// of the text there is nothing to remove.
void PresetEditor::on_btn_delete_clicked()
{
    const int p = qBound(0, m_input->cursorPosition(), inputText.size());
    if (p < 1) {
        m_input->setCursorPosition(0);
        return;
    }
    inputText.remove(p - 1, 1);
    m_input->setText(inputText);
    m_input->setCursorPosition(p - 1);
}

void PresetEditor::on_btn_dot_clicked()
{
    // Set-points are whole degrees.
}

void PresetEditor::clearEntry()
{
    m_input->clear();
    inputText.clear();
}

// Drops the typed text and leaves both temperatures as they were.
void PresetEditor::on_btn_esc_clicked()
{
    hideKeyboardPage();
    clearEntry();
}

// An empty entry is accepted too and sets the row to its minimum. With no row chosen, only the
// keypad closes and the entry is cleared.
void PresetEditor::on_btn_ok_clicked()
{
    if (inputTarget == Nozzle) {
        m_nozzleRow->setStyleSheet(kOtherRow);
        m_nozzleValue->setStyleSheet(kOtherValue);
        nozzleTemp = clampEntry(inputText, kNozzleMin, kNozzleMax);
        m_nozzleValue->setText(QString::number(nozzleTemp));
    } else if (inputTarget == Bed) {
        m_bedRow->setStyleSheet(kOtherRow);
        m_bedValue->setStyleSheet(kOtherValue);
        platformTemp = clampEntry(inputText, kBedMin, kBedMax);
        m_bedValue->setText(QString::number(platformTemp));
    }
    hideKeyboardPage();
    clearEntry();
}

void PresetEditor::on_save_clicked()
{
    Config* config = getConfigFile()->configFile();
    (config->*m_preset.setNozzle)(nozzleTemp);
    (config->*m_preset.setBed)(platformTemp);
    close();
}

void PresetEditor::on_back_clicked()
{
    close();
}

void PresetEditor::on_back_pressed()
{
    PageFrame::backPressedLook(m_back);
    // repaint() draws the new look at once instead of waiting for the event loop.
    m_back->repaint();
}

void PresetEditor::on_back_released()
{
    PageFrame::backReleasedLook(m_back);
    m_back->repaint();
}
