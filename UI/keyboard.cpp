/*
 * On-screen keyboard that edits one line of text and hands it over through sendData when Enter is
 * pressed. Key slots go through a click guard to get_key_letter, deleteKey or caseKey, which
 * change m_inputText, the real text, and redraw the field from it, masked in password mode. The
 * tab and pager slots only set m_keyPage and m_pagerHidden, then call displayMode to bring the
 * widgets in line. The prompt has the form "kind:initial text"; its kind decides how the result is
 * packed.
 */
#include "UI/keyboard.h"
#include "UI/iconpath.h"

#include "Execute/onetimesclicked.h"
#include "ui_keyboard.h"

#include <QBrush>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>

namespace {


// Tab looks set when a tab is pressed; the form starts "123" selected.
const char* const kSelectedTabStyle =
    "QToolButton{\nborder-radius:0px;\nfont:16px;\ncolor:#C2172D;\nbackground-color:#F0F0F7;\n"
    "border:none;\nborder-top:2px solid #C2172D;\n}";
// Both looks set every property they differ in, because setStyleSheet replaces the whole sheet of
// a tab.
const char* const kUnselectedTabStyle =
    "QToolButton{\nborder-radius:0px;\nfont:16px;\ncolor:#222222;\nbackground-color:#F0F0F0;\n"
    "border:none;\nborder-left:1px solid #E6E6E6;\n}";

// Prompt kinds whose text is a secret and never goes to the log.
bool isSecretKind(const QString& kind)
{
    // The match is exact and case-sensitive, so a kind must be spelled just like this to count as
    // secret.
    return kind == QLatin1String("password") || kind == QLatin1String("PIN");
}

}  // namespace

Keyboard* Keyboard::instKeyboard = nullptr;

// Builds the page with the digits showing, the pager hidden and the letters in lower case. The
// state has to be complete before displayMode runs at the end, since that call derives the visible
// widgets from it.
Keyboard::Keyboard(bool password, QString prompt, QWidget* parent)
    : QDialog(parent),
      ui(new Ui_Keyboard),
      m_pagerHidden(1),
      m_keyPage(0),
      m_letterKeys{},
      m_prompt(prompt),
      m_letterPage2(0),
      m_symbolPage2(0),
      m_letterCase(0),
      m_password(password)
{
    qCritical() << "UI/keyboard" << "Keyboard";
    ui->setupUi(this);

    // close() also deletes the object, so it must be created with new, and a caller must not use
    // its pointer after the keyboard has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // This replaces all window flags, the dialog type included. With a parent the keyboard is
    // therefore a child widget inside it, and move() below counts from the parent's corner.
    setWindowFlags(Qt::FramelessWindowHint);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(ICON_PATH + "bg.png")));
    setPalette(pal);

    move(0, 95);
    instKeyboard = this;
    // The five key pages share one spot under the text field and tabs, so only one may be visible
    // at a time; displayMode sees to that.
    for (QWidget* page : {ui->digitalWidget, ui->letterWidget_1, ui->letterWidget_2, ui->signWidget,
                          ui->signWidget_2})
        page->move(0, 115);
    resize(272, 385);

    m_letterPage2 = 0;
    m_symbolPage2 = 0;
    m_keyPage = 0;
    m_pagerHidden = 1;

    // The part after the first colon is the text to start from: "name:abc" starts with "abc",
    // while a prompt without a colon starts empty.
    m_inputText = m_prompt.section(':', 1, 1).trimmed();
    ui->pinyin->setText(maskedText());

    m_letterCase = 0;
    // The order must stay alphabetical: caseKey labels entry i with the character 'a' + i, so
    // entry 2 has to be the c key.
    QToolButton* const letters[26] = {
        ui->pushButton_a, ui->pushButton_b, ui->pushButton_c, ui->pushButton_d, ui->pushButton_e,
        ui->pushButton_f, ui->pushButton_g, ui->pushButton_h, ui->pushButton_i, ui->pushButton_j,
        ui->pushButton_k, ui->pushButton_l, ui->pushButton_m, ui->pushButton_n, ui->pushButton_o,
        ui->pushButton_p, ui->pushButton_q, ui->pushButton_r, ui->pushButton_s, ui->pushButton_t,
        ui->pushButton_u, ui->pushButton_v, ui->pushButton_w, ui->pushButton_x, ui->pushButton_y,
        ui->pushButton_z,
    };
    for (int i = 0; i < 26; ++i)
        m_letterKeys[i] = letters[i];
    displayMode();
}

Keyboard::~Keyboard()
{
    qCritical() << "UI/keyboard" << "~Keyboard";
    // A newer keyboard may have taken over the pointer already; it is cleared only if it still
    // names this one.
    if (instKeyboard == this)
        instKeyboard = nullptr;
    delete ui;
}

// Draws a one-pixel separator along the top edge, over the full width of 272 set in the
// constructor.
void Keyboard::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor("#e5e5e5"), 1));
    painter.drawLine(0, 0, 272, 0);
}

// One star stands for each character, so the shown text keeps the length of m_inputText and a
// cursor position means the same place in both.
QString Keyboard::maskedText() const
{
    return m_password ? QString(m_inputText.size(), QLatin1Char('*')) : m_inputText;
}

// Lets one key press through at a time. False means a click is still registered and the caller
// must return without changing anything; otherwise this press is registered and the caller goes
// on.
bool Keyboard::takeClickGuard()
{
    if (OneTimesClicked()->isHasClicked())
        return false;
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    return true;
}

// Inserts the first character of `key` at the cursor; further characters are ignored. An empty key
// only redraws the field, which also hides a character left readable.
void Keyboard::get_key_letter(QString key)
{
    // Read before any setText, which moves the cursor to the end; each path puts it back
    // afterwards.
    const int p = ui->pinyin->cursorPosition();
    if (key.isEmpty()) {
        ui->pinyin->setText(maskedText());
        ui->pinyin->setCursorPosition(p);
        return;
    }
    const QChar entered = key.at(0);
    m_inputText.insert(p, entered);
    if (!m_password) {
        ui->pinyin->setText(m_inputText);
    } else {
        // The character just typed stays readable until the next key.
        const int after = m_inputText.size() - p - 1;
        // With "ab" stored, the cursor at 1 and "c" typed, m_inputText becomes "acb", one
        // character follows the new one, and the field shows "*c*".
        ui->pinyin->setText(QString(p, QLatin1Char('*')) + entered +
                            QString(after > 0 ? after : 0, QLatin1Char('*')));
    }
    ui->pinyin->setCursorPosition(p + 1);
}

// Takes the lower-case letter whatever the keyboard shows; the case state is applied here, so the
// letter slots need not know it.
void Keyboard::letterKey(char lower)
{
    if (!takeClickGuard())
        return;
    const QChar c = QLatin1Char(lower);
    get_key_letter(m_letterCase == 3 ? QString(c.toUpper()) : QString(c));
}

// For keys that have no case: the text goes in as given, whether or not capitals are on.
void Keyboard::characterKey(const QString& text)
{
    if (!takeClickGuard())
        return;
    get_key_letter(text);
}

// Switches m_letterCase between 0 (lower) and 3 (upper), the only two values it takes. Both case
// keys, one on each letter page, and all 26 key labels change together, so turning the page never
// shows a stale case.
void Keyboard::caseKey()
{
    if (!takeClickGuard())
        return;
    QString icon;
    if (m_letterCase == 0) {
        m_letterCase = 3;
        icon = ICON_PATH + "Cap_h.png";
    } else {
        m_letterCase = 0;
        icon = ICON_PATH + "Cap.png";
    }
    ui->pushButton_cap->setIcon(QIcon(icon));
    ui->pushButton_cap_1->setIcon(QIcon(icon));
    for (int i = 0; i < 26; ++i) {
        const QChar c = QLatin1Char(static_cast<char>('a' + i));
        m_letterKeys[i]->setText(m_letterCase == 3 ? QString(c.toUpper()) : QString(c));
    }
}

// Removes the character left of the cursor. With "abc" and the cursor at 2, "b" goes, leaving "ac"
// with the cursor at 1; at position 0 nothing is removed.
void Keyboard::deleteKey()
{
    if (!takeClickGuard())
        return;
    const int p = ui->pinyin->cursorPosition();
    if (p > 0) {
        m_inputText.remove(p - 1, 1);
        // The whole field is redrawn from m_inputText, so in password mode a character that was
        // still readable becomes a star too.
        ui->pinyin->setText(maskedText());
        ui->pinyin->setCursorPosition(p - 1);
    } else {
        ui->pinyin->setCursorPosition(0);
    }
}

// Restyles all three tabs on each call, so no record of the previously selected one is needed.
void Keyboard::selectTab(QToolButton* selected)
{
    for (QToolButton* tab : {ui->digital, ui->letter, ui->sign})
        tab->setStyleSheet(tab == selected ? kSelectedTabStyle : kUnselectedTabStyle);
}

// Shows the page m_keyPage names: 0 digits, 1 and 2 letters, 3 and 4 symbols. The order of the
// array defines these numbers, and the tab and pager slots rely on them. Call it after every
// change of m_keyPage or m_pagerHidden.
void Keyboard::displayMode()
{
    QWidget* const pages[5] = {ui->digitalWidget, ui->letterWidget_1, ui->letterWidget_2, ui->signWidget,
                               ui->signWidget_2};
    // The other pages are hidden first, so two pages never overlap in their shared spot.
    for (int i = 0; i < 5; ++i) {
        if (i != m_keyPage)
            pages[i]->hide();
    }
    if (m_keyPage >= 0 && m_keyPage < 5)
        pages[m_keyPage]->show();
    displayButton();
}

// Shows or hides the pager as a group. The back button moves to x = 180 to make room for it and
// returns to x = 92 when it is hidden.
void Keyboard::displayButton()
{
    const bool pager = (m_pagerHidden == 0);
    ui->up->setVisible(pager);
    ui->label->setVisible(pager);
    ui->down->setVisible(pager);
    ui->pushButton_esc->move(pager ? 180 : 92, 0);
}

// The slots from here on are connected by name: setupUi matches on_<object>_<signal> to the
// widgets of the form. Renaming a slot or its widget alone breaks the key without a compile error.
// The keys act on press, not on release.
void Keyboard::on_pushButton_a_pressed()
{
    letterKey('a');
}

void Keyboard::on_pushButton_b_pressed()
{
    letterKey('b');
}

void Keyboard::on_pushButton_c_pressed()
{
    letterKey('c');
}

void Keyboard::on_pushButton_d_pressed()
{
    letterKey('d');
}

void Keyboard::on_pushButton_e_pressed()
{
    letterKey('e');
}

void Keyboard::on_pushButton_f_pressed()
{
    letterKey('f');
}

void Keyboard::on_pushButton_g_pressed()
{
    letterKey('g');
}

void Keyboard::on_pushButton_h_pressed()
{
    letterKey('h');
}

void Keyboard::on_pushButton_i_pressed()
{
    letterKey('i');
}

void Keyboard::on_pushButton_j_pressed()
{
    letterKey('j');
}

void Keyboard::on_pushButton_k_pressed()
{
    letterKey('k');
}

void Keyboard::on_pushButton_l_pressed()
{
    letterKey('l');
}

void Keyboard::on_pushButton_m_pressed()
{
    letterKey('m');
}

void Keyboard::on_pushButton_n_pressed()
{
    letterKey('n');
}

void Keyboard::on_pushButton_o_pressed()
{
    letterKey('o');
}

void Keyboard::on_pushButton_p_pressed()
{
    letterKey('p');
}

void Keyboard::on_pushButton_q_pressed()
{
    letterKey('q');
}

void Keyboard::on_pushButton_r_pressed()
{
    letterKey('r');
}

void Keyboard::on_pushButton_s_pressed()
{
    letterKey('s');
}

void Keyboard::on_pushButton_t_pressed()
{
    letterKey('t');
}

void Keyboard::on_pushButton_u_pressed()
{
    letterKey('u');
}

void Keyboard::on_pushButton_v_pressed()
{
    letterKey('v');
}

void Keyboard::on_pushButton_w_pressed()
{
    letterKey('w');
}

void Keyboard::on_pushButton_x_pressed()
{
    letterKey('x');
}

void Keyboard::on_pushButton_y_pressed()
{
    letterKey('y');
}

void Keyboard::on_pushButton_z_pressed()
{
    letterKey('z');
}

// Digits and symbols take the characterKey path, so the case key has no effect on them.
void Keyboard::on_hz_1_pressed()
{
    characterKey(QStringLiteral("1"));
}

void Keyboard::on_hz_2_pressed()
{
    characterKey(QStringLiteral("2"));
}

void Keyboard::on_hz_3_pressed()
{
    characterKey(QStringLiteral("3"));
}

void Keyboard::on_hz_4_pressed()
{
    characterKey(QStringLiteral("4"));
}

void Keyboard::on_hz_5_pressed()
{
    characterKey(QStringLiteral("5"));
}

void Keyboard::on_hz_6_pressed()
{
    characterKey(QStringLiteral("6"));
}

void Keyboard::on_hz_7_pressed()
{
    characterKey(QStringLiteral("7"));
}

void Keyboard::on_hz_8_pressed()
{
    characterKey(QStringLiteral("8"));
}

void Keyboard::on_hz_9_pressed()
{
    characterKey(QStringLiteral("9"));
}

void Keyboard::on_hz_0_pressed()
{
    characterKey(QStringLiteral("0"));
}

void Keyboard::on_pushButton_sign_plus_pressed()
{
    characterKey(QStringLiteral("+"));
}

void Keyboard::on_pushButton_sign_minus_pressed()
{
    characterKey(QStringLiteral("-"));
}

void Keyboard::on_pushButton_sign_equal_pressed()
{
    characterKey(QStringLiteral("="));
}

void Keyboard::on_pushButton_sign_space_pressed()
{
    characterKey(QStringLiteral(" "));
}

void Keyboard::on_pushButton_sign_exclam_pressed()
{
    characterKey(QStringLiteral("!"));
}

void Keyboard::on_pushButton_sign_at_pressed()
{
    characterKey(QStringLiteral("@"));
}

void Keyboard::on_pushButton_sign_pound_pressed()
{
    characterKey(QStringLiteral("#"));
}

void Keyboard::on_pushButton_sign_dollar_pressed()
{
    characterKey(QStringLiteral("$"));
}

void Keyboard::on_pushButton_sign_percent_pressed()
{
    characterKey(QStringLiteral("%"));
}

void Keyboard::on_pushButton_sign_carent_pressed()
{
    characterKey(QStringLiteral("^"));
}

void Keyboard::on_pushButton_sign_ampersand_pressed()
{
    characterKey(QStringLiteral("&"));
}

void Keyboard::on_pushButton_sign_asterisk_pressed()
{
    characterKey(QStringLiteral("*"));
}

void Keyboard::on_pushButton_sign_parenleft_pressed()
{
    characterKey(QStringLiteral("("));
}

void Keyboard::on_pushButton_sign_parenright_pressed()
{
    characterKey(QStringLiteral(")"));
}

void Keyboard::on_pushButton_sign_underline_pressed()
{
    characterKey(QStringLiteral("_"));
}

void Keyboard::on_pushButton_sign_dou_pressed()
{
    characterKey(QStringLiteral(","));
}

void Keyboard::on_pushButton_sign_tiled_pressed()
{
    characterKey(QStringLiteral("~"));
}

void Keyboard::on_pushButton_sign_slash_pressed()
{
    characterKey(QStringLiteral("/"));
}

void Keyboard::on_pushButton_sign_backquote_pressed()
{
    characterKey(QStringLiteral("`"));
}

void Keyboard::on_pushButton_sign_dot_pressed()
{
    characterKey(QStringLiteral("."));
}

void Keyboard::on_pushButton_sign_open_brace_pressed()
{
    characterKey(QStringLiteral("{"));
}

void Keyboard::on_pushButton_sign_close_brace_pressed()
{
    characterKey(QStringLiteral("}"));
}

void Keyboard::on_pushButton_sign_open_bracket_pressed()
{
    characterKey(QStringLiteral("["));
}

void Keyboard::on_pushButton_sign_close_bracket_pressed()
{
    characterKey(QStringLiteral("]"));
}

void Keyboard::on_pushButton_sign_vertical_bar_pressed()
{
    characterKey(QStringLiteral("|"));
}

// The escaped literal is a single backslash, which matters because get_key_letter uses only the
// first character.
void Keyboard::on_pushButton_sign_backslash_pressed()
{
    characterKey(QStringLiteral("\\"));
}

void Keyboard::on_pushButton_sign_colon_pressed()
{
    characterKey(QStringLiteral(":"));
}

void Keyboard::on_pushButton_sign_semicolon_pressed()
{
    characterKey(QStringLiteral(";"));
}

void Keyboard::on_pushButton_sign_double_quote_pressed()
{
    characterKey(QStringLiteral("\""));
}

void Keyboard::on_pushButton_sign_single_quote_pressed()
{
    characterKey(QStringLiteral("'"));
}

void Keyboard::on_pushButton_sign_angle_brackets_left_pressed()
{
    characterKey(QStringLiteral("<"));
}

void Keyboard::on_pushButton_sign_angle_brackets_right_pressed()
{
    characterKey(QStringLiteral(">"));
}

void Keyboard::on_pushButton_sign_question_mark_pressed()
{
    characterKey(QStringLiteral("?"));
}

// Each letter page has its own case key; both act on the one shared state.
void Keyboard::on_pushButton_cap_pressed()
{
    caseKey();
}

void Keyboard::on_pushButton_cap_1_pressed()
{
    caseKey();
}

// The delete keys of the different pages all edit the same text, so it survives a change of tab.
void Keyboard::on_pushButton_del_pressed()
{
    deleteKey();
}

void Keyboard::on_pushButton_del_1_pressed()
{
    deleteKey();
}

void Keyboard::on_pushButton_del_2_pressed()
{
    deleteKey();
}

void Keyboard::on_pushButton_del_4_pressed()
{
    deleteKey();
}

// The digits fit on one page, so the pager is hidden. The remembered letter and symbol pages are
// left alone.
void Keyboard::on_digital_pressed()
{
    selectTab(ui->digital);
    m_keyPage = 0;
    m_pagerHidden = 1;
    displayMode();
}

// Returns to the letter page last used, which m_letterPage2 remembers (1 for the second). The
// pager's buttons and label are set here as well, because the symbol tab shares them and may have
// left them in another state.
void Keyboard::on_letter_pressed()
{
    selectTab(ui->letter);
    if (m_letterPage2 == 1) {
        m_keyPage = 2;
        ui->up->setEnabled(true);
        ui->down->setEnabled(false);
        ui->label->setText("2/2");
    } else {
        m_keyPage = 1;
        ui->up->setEnabled(false);
        ui->down->setEnabled(true);
        ui->label->setText("1/2");
    }
    m_pagerHidden = 0;
    displayMode();
}

// Works like the letter tab, but with pages 3 and 4 and its own memory in m_symbolPage2, so paging
// through symbols does not move the letters.
void Keyboard::on_sign_pressed()
{
    selectTab(ui->sign);
    if (m_symbolPage2 == 1) {
        m_keyPage = 4;
        ui->up->setEnabled(true);
        ui->down->setEnabled(false);
        ui->label->setText("2/2");
    } else {
        m_keyPage = 3;
        ui->up->setEnabled(false);
        ui->down->setEnabled(true);
        ui->label->setText("1/2");
    }
    m_pagerHidden = 0;
    displayMode();
}

// Goes from the second page of a pair to the first: 2 to 1 for letters, 4 to 3 for symbols. On any
// other page it returns before touching the pager.
void Keyboard::on_up_pressed()
{
    if (m_keyPage == 2) {
        m_keyPage = 1;
        // Remembered so that the tab reopens on this page after a visit to another one.
        m_letterPage2 = 0;
    } else if (m_keyPage == 4) {
        m_keyPage = 3;
        m_symbolPage2 = 0;
    } else {
        return;
    }
    ui->up->setEnabled(false);
    ui->down->setEnabled(true);
    ui->label->setText("1/2");
    displayMode();
}

// The counterpart of on_up_pressed: 1 to 2 and 3 to 4. Enabling one pager button and disabling the
// other keeps the pair within its two pages.
void Keyboard::on_down_pressed()
{
    if (m_keyPage == 1) {
        m_keyPage = 2;
        m_letterPage2 = 1;
    } else if (m_keyPage == 3) {
        m_keyPage = 4;
        m_symbolPage2 = 1;
    } else {
        return;
    }
    ui->up->setEnabled(true);
    ui->down->setEnabled(false);
    ui->label->setText("2/2");
    displayMode();
}

// Sends the text and closes. An empty input is sent too, so the receiver has to handle it.
void Keyboard::on_pushButton_Enter_pressed()
{
    // The kind is what stands before the first colon; without a colon the whole prompt is the
    // kind.
    const QString kind = m_prompt.section(':', 0, 0).trimmed();
    // Secrets stay out of the log: neither in password mode nor under a
    // password or PIN prompt.
    if (!m_password && !isSecretKind(kind)) {
        qCritical() << "display is" << ui->pinyin->text();
        qCritical() << "input is" << m_inputText;
    }

    QString payload;
    // For these four kinds the receiver gets the kind as a prefix: prompt "PIN:" with input 1234
    // gives "PIN:1234". Any other prompt yields the bare input, so "size:5" left unchanged gives
    // "5".
    if (kind == QLatin1String("name") || kind == QLatin1String("password") ||
        kind == QLatin1String("account") || kind == QLatin1String("PIN"))
        payload = kind + QLatin1Char(':') + m_inputText;
    else
        payload = m_inputText;

    // Must use m_inputText through the payload, not the field, which may hold stars. It is emitted
    // before close(), as closing schedules the deletion of this object.
    emit sendData(payload);
    close();
}

// Only changes the look. Closing waits for the click, so a finger that slides off the button
// before lifting leaves the keyboard open.
void Keyboard::on_pushButton_esc_pressed()
{
    ui->pushButton_esc->setIcon(QIcon(ICON_PATH + "Back_c.png"));
    ui->pushButton_esc->setStyleSheet("border: 0px;color:#C2172D;font:16px");
}

// Qt emits released before clicked, so the normal look is back by the time the page closes.
void Keyboard::on_pushButton_esc_released()
{
    ui->pushButton_esc->setIcon(QIcon(ICON_PATH + "Back.png"));
    ui->pushButton_esc->setStyleSheet("border: 0px;color:#000000;font:16px");
}

void Keyboard::on_pushButton_esc_clicked()
{
    // Gives pending events, such as the button's repaint, a chance to run before the page goes.
    // Nothing is sent on this way out, so the typed text is dropped.
    QCoreApplication::processEvents();
    close();
}
