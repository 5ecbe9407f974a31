// The on-screen keyboard: prompts, keys, pages, Enter and Back.
#include "tests/dialogs/widgettest.h"

#include "Execute/onetimesclicked.h"
#include "UI/keyboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// Each test opens its own keyboard and looks at the text in the field, the text sent through the
// signal, or the widgets found by object name. A test may end with the keyboard open or closed.
class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loadResources();
        // The click guard can still be held from a tap in the test before. A failed ASSERT here
        // makes GoogleTest skip the test body.
        ASSERT_TRUE(waitForGuardRelease());
    }
    void TearDown() override
    {
        // Closed keyboards have already set this pointer to null, so only one that a test left
        // open is deleted here; the fixture's own kb may point to a destroyed object by now.
        if (Keyboard::instKeyboard)
            delete Keyboard::instKeyboard;
        waitMs(0);
    }

    // Can be called again after enter(), which the table tests do. The old keyboard's connection
    // goes with it, so each text sent is recorded once.
    Keyboard* open(bool password, const QString& prompt)
    {
        kb = new Keyboard(password, prompt, nullptr);
        kb->show();
        // Cleared for each keyboard, so a test compares only what this one has sent.
        received.clear();
        QObject::connect(kb, &Keyboard::sendData, [this](QString text) { received << text; });
        return kb;
    }

    // Finds keys on hidden pages as well and gives null for an unknown name, which press() checks
    // before it taps.
    QToolButton* key(const char* name) { return kb->findChild<QToolButton*>(name); }
    // Gives the text as displayed, so in password mode it contains stars and differs from what is
    // sent.
    QString field() { return kb->findChild<QLineEdit*>("pinyin")->text(); }

    // A key press with the guard free, as a user typing at a normal pace.
    void press(const char* name)
    {
        ASSERT_TRUE(waitForGuardRelease());
        QToolButton* k = key(name);
        ASSERT_NE(k, nullptr) << name;
        tap(k);
    }

    // Unlike press(), this does not wait for the guard, so Enter has to work straight after
    // another key. Afterwards kb points to a destroyed object, and open() has to come before the
    // next key.
    void enter()
    {
        // QPointer turns null when the widget is destroyed; the raw kb would not show it.
        QPointer<Keyboard> alive(kb);
        tap(key("pushButton_Enter"));
        waitUntil([&] { return alive.isNull(); });
        EXPECT_TRUE(alive.isNull());
    }

    Keyboard* kb = nullptr;
    QStringList received;
};

TEST_F(KeyboardTest, PasswordPromptShowsStarsAndSendsPrefixedText)
{
    open(true, " password : abc ");
    // The blanks around the kind and the value are dropped, so " abc " gives three stars and not
    // five.
    EXPECT_EQ(field(), "***");
    press("letter");
    press("pushButton_d");
    // The value from the prompt stays hidden while the newly typed letter is readable.
    EXPECT_EQ(field(), "***d");
    enter();
    EXPECT_EQ(received, QStringList{"password:abcd"});
    EXPECT_EQ(Keyboard::instKeyboard, nullptr);
}

TEST_F(KeyboardTest, PromptKindsAndValues)
{
    // A known kind is sent back as a prefix, while an unknown one is dropped and only the value is
    // sent: "ssid:home" gives "home". Without a colon there is no value, so "justakind" shows
    // nothing.
    const struct {
        const char* prompt;
        const char* shown;
        const char* sent;
    } cases[] = {
        {"", "", ""},
        {"name:printer", "printer", "name:printer"},
        {"account: bob ", "bob", "account:bob"},
        {"PIN:1234", "1234", "PIN:1234"},
        {"Name:bob", "bob", "bob"},  // kinds are case-sensitive
        {"ssid:home", "home", "home"},
        {"name:a:b", "a", "name:a"},  // a second ":" cuts the value
        {"justakind", "", ""},
        {"password:", "", "password:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        open(false, c.prompt);
        EXPECT_EQ(field(), c.shown);
        enter();
        // The list must hold exactly one entry: even an empty text is sent, and none is sent
        // twice.
        EXPECT_EQ(received, QStringList{c.sent});
    }
}

TEST_F(KeyboardTest, KeysEnterTheirCharacters)
{
    open(false, "");
    // digits page
    for (const char* k : {"hz_1", "hz_0", "pushButton_sign_plus", "pushButton_sign_space", "pushButton_sign_equal"})
        press(k);
    // first symbol page
    press("sign");
    for (const char* k : {"pushButton_sign_exclam", "pushButton_sign_ampersand", "pushButton_sign_backquote"})
        press(k);
    // second symbol page
    press("down");
    for (const char* k : {"pushButton_sign_backslash", "pushButton_sign_double_quote", "pushButton_sign_colon",
                          "pushButton_sign_vertical_bar"})
        press(k);
    // Twelve characters for twelve presses: five from the digits page, three from the first symbol
    // page and four from the second. In the literal, \\\" stands for a backslash and a quote.
    EXPECT_EQ(field(), "10+ =!&`\\\":|");
    // The label is a multi-byte character and not the plain "!" that the key enters, so the
    // entered character cannot simply be read from the label.
    EXPECT_EQ(key("pushButton_sign_exclam")->text(), QString::fromUtf8("\xef\xbc\x81"));
    enter();
    EXPECT_EQ(received, QStringList{"10+ =!&`\\\":|"});
}

TEST_F(KeyboardTest, EveryDeletePressDeletes)
{
    open(false, "name:abcdef");
    press("pushButton_del");
    EXPECT_EQ(field(), "abcde");
    press("pushButton_del");
    press("letter");
    press("pushButton_del_1");
    press("down");
    press("pushButton_del_2");
    press("sign");
    press("down");
    press("pushButton_del_4");
    // From "abcde", the second press on the digits page leaves "abcd"; one press each on the two
    // letter pages and the second symbol page then leaves "a".
    EXPECT_EQ(field(), "a");
    press("pushButton_del_4");
    press("pushButton_del_4");  // at the start: nothing left to delete
    EXPECT_EQ(field(), "");
    enter();
    // Deleting the whole value does not touch the kind, which is still sent.
    EXPECT_EQ(received, QStringList{"name:"});
}

TEST_F(KeyboardTest, DeleteInTheMiddleAndAtTheStart)
{
    open(false, "text:xyz");
    // Delete removes the character before the cursor, so at position 0 it has nothing to remove
    // although text follows.
    kb->findChild<QLineEdit*>("pinyin")->setCursorPosition(0);
    press("pushButton_del");
    EXPECT_EQ(field(), "xyz");
    // With the cursor after "xy", delete takes the "y" and leaves the cursor at 1, so the 7 typed
    // next lands between "x" and "z".
    kb->findChild<QLineEdit*>("pinyin")->setCursorPosition(2);
    press("pushButton_del");
    EXPECT_EQ(field(), "xz");
    press("hz_7");
    EXPECT_EQ(field(), "x7z");
}

TEST_F(KeyboardTest, PasswordModeShowsOnlyTheLastTypedCharacter)
{
    open(true, "");
    press("letter");
    press("pushButton_a");
    EXPECT_EQ(field(), "a");
    press("pushButton_b");
    EXPECT_EQ(field(), "*b");
    press("pushButton_del_1");
    // Deleting the "b" does not bring the "a" back into view; it stays a star but is still what
    // gets sent.
    EXPECT_EQ(field(), "*");
    enter();
    EXPECT_EQ(received, QStringList{"a"});
}

TEST_F(KeyboardTest, CaseKeyRelabelsBothLetterPages)
{
    open(false, "");
    press("letter");
    // A copy, so the icon from before the change is still there to compare with.
    const QIcon lowerIcon = key("pushButton_cap")->icon();
    press("pushButton_cap");
    EXPECT_EQ(key("pushButton_a")->text(), "A");
    EXPECT_EQ(key("pushButton_z")->text(), "Z");
    // QIcon has no comparison of its own, so the icons are drawn at the same size and the images
    // compared.
    EXPECT_NE(key("pushButton_cap")->icon().pixmap(44, 52).toImage(), lowerIcon.pixmap(44, 52).toImage());
    EXPECT_EQ(key("pushButton_cap")->icon().pixmap(44, 52).toImage(),
              key("pushButton_cap_1")->icon().pixmap(44, 52).toImage());
    press("pushButton_a");
    press("down");
    press("pushButton_z");
    // The case key of the second letter page also switches the first page back, so both pages
    // share one state.
    press("pushButton_cap_1");
    EXPECT_EQ(key("pushButton_a")->text(), "a");
    EXPECT_EQ(key("pushButton_cap_1")->icon().pixmap(44, 52).toImage(), lowerIcon.pixmap(44, 52).toImage());
    press("pushButton_y");
    EXPECT_EQ(field(), "AZy");
}

TEST_F(KeyboardTest, TabsAndPagerRememberTheHalfShownLast)
{
    open(false, "");
    // isVisible() is true only if the parents are shown too, so this relies on open() having
    // called show().
    auto page = [this](const char* name) { return kb->findChild<QWidget*>(name)->isVisible(); };
    QLabel* pageLabel = kb->findChild<QLabel*>("label");

    EXPECT_TRUE(page("digitalWidget"));
    EXPECT_FALSE(key("up")->isVisible());
    // The digits page has no pager, and Back sits at x = 92; with the pager shown it moves to 180,
    // as checked below.
    EXPECT_EQ(key("pushButton_esc")->pos(), QPoint(92, 0));

    press("letter");
    EXPECT_TRUE(page("letterWidget_1"));
    EXPECT_FALSE(page("digitalWidget"));
    EXPECT_EQ(pageLabel->text(), "1/2");
    EXPECT_FALSE(key("up")->isEnabled());
    EXPECT_TRUE(key("down")->isEnabled());
    EXPECT_EQ(key("pushButton_esc")->pos(), QPoint(180, 0));

    press("down");
    EXPECT_TRUE(page("letterWidget_2"));
    EXPECT_EQ(pageLabel->text(), "2/2");
    press("down");  // already on the second half: nothing changes
    EXPECT_TRUE(page("letterWidget_2"));

    press("digital");
    EXPECT_TRUE(page("digitalWidget"));
    press("letter");
    // The letter tab comes back on the half it was left on, while the symbol tab below still
    // starts at 1/2: each keeps its own position.
    EXPECT_TRUE(page("letterWidget_2"));
    EXPECT_EQ(pageLabel->text(), "2/2");
    EXPECT_TRUE(key("up")->isEnabled());
    EXPECT_FALSE(key("down")->isEnabled());

    press("sign");
    EXPECT_TRUE(page("signWidget"));
    EXPECT_EQ(pageLabel->text(), "1/2");
    press("down");
    EXPECT_TRUE(page("signWidget_2"));
    press("up");
    EXPECT_TRUE(page("signWidget"));
    EXPECT_FALSE(page("letterWidget_2"));
}

TEST_F(KeyboardTest, TabsAndBackKeyChangeTheirLook)
{
    open(false, "");
    const QString selected = "color:#C2172D;\nbackground-color:#F0F0F7;\nborder:none;\nborder-top:2px solid #C2172D;";
    const QString unselected = "color:#222222;\nbackground-color:#F0F0F0;\nborder:none;\nborder-left:1px solid #E6E6E6;";
    // The digits tab is selected at first, so this order makes each press a real change, including
    // the way back to digits.
    for (const char* tab : {"letter", "sign", "digital"}) {
        SCOPED_TRACE(tab);
        press(tab);
        for (const char* other : {"digital", "letter", "sign"}) {
            const QString style = key(other)->styleSheet();
            // Wrapping the name in QString compares the text; two char pointers would compare
            // addresses.
            EXPECT_TRUE(style.contains(QString(other) == tab ? selected : unselected)) << other;
            EXPECT_TRUE(style.contains("border-radius:0px;\nfont:16px;")) << other;
        }
    }

    // Back shows the finger on it and lets go again, without closing on its own.
    QToolButton* back = key("pushButton_esc");
    const QImage normal = back->icon().pixmap(24, 48).toImage();
    // Calls the slot by name, without a mouse click, so the pressed look can be checked apart from
    // the click that closes the keyboard.
    QMetaObject::invokeMethod(kb, "on_pushButton_esc_pressed");
    EXPECT_EQ(back->styleSheet(), "border: 0px;color:#C2172D;font:16px");
    EXPECT_NE(back->icon().pixmap(24, 48).toImage(), normal);
    QMetaObject::invokeMethod(kb, "on_pushButton_esc_released");
    EXPECT_EQ(back->styleSheet(), "border: 0px;color:#000000;font:16px");
    EXPECT_EQ(back->icon().pixmap(24, 48).toImage(), normal);
    EXPECT_EQ(Keyboard::instKeyboard, kb);
}

TEST_F(KeyboardTest, KeyPressedWhileGuardIsHeldEntersNothing)
{
    open(false, "");
    // The accepted key takes the guard. The next one uses tap() because press() would wait for the
    // guard to be free again.
    press("hz_1");
    tap(key("hz_2"));  // straight after: the guard is still held
    EXPECT_EQ(field(), "1");
}

TEST_F(KeyboardTest, BackClosesWithoutSending)
{
    open(false, "name:bob");
    QPointer<Keyboard> alive(kb);
    tap(key("pushButton_esc"));
    ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }));
    // Not even an empty text may be sent, which is how Back differs from Enter on an empty field.
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(Keyboard::instKeyboard, nullptr);
}

TEST_F(KeyboardTest, SecretsNeverReachTheLog)
{
    MessageCapture capture;
    struct Case {
        bool password;
        const char* prompt;
        const char* typedKey;  // entered after the prompt's value
        const char* secret;
    };
    // Covers both ways to a secret: the password flag, and a kind in the prompt although the flag
    // is false. The secret is the prompt's value plus the typed key, as "Qx9" and 7 give "Qx97".
    const Case secrets[] = {
        {true, "", "hz_7", "7"},
        {true, "password:Qx9", "hz_7", "Qx97"},
        {false, " password : Qx9", "hz_7", "Qx97"},
        {false, "PIN:Qx9", "hz_7", "Qx97"},
    };
    for (const Case& c : secrets) {
        SCOPED_TRACE(c.prompt);
        open(c.password, c.prompt);
        press(c.typedKey);
        enter();
        ASSERT_EQ(received.size(), 1);
        // Compares only the end, because some of the prompts put their kind in front of the text.
        EXPECT_TRUE(received.first().endsWith(c.secret));
        for (const QString& line : MessageCapture::messages()) {
            // A single "7" can turn up in harmless lines, so for that case only the two trace
            // phrases below are checked.
            if (QString(c.secret).size() > 1) {
                EXPECT_FALSE(line.contains(c.secret)) << line.toStdString();
            }
            EXPECT_FALSE(line.contains("input is")) << line.toStdString();
            EXPECT_FALSE(line.contains("display is")) << line.toStdString();
        }
        // Each case starts with an empty log, so a failure belongs to the prompt named in the
        // trace.
        MessageCapture::clear();
    }

    // Other prompts are traced as before, which also shows the capture works.
    open(false, "name:Qx9");
    enter();
    EXPECT_TRUE(MessageCapture::anyContains("input is"));
    EXPECT_TRUE(MessageCapture::anyContains("Qx9"));
}

}  // namespace
