// The keyboard's form: every widget in its place, in the order it is made.
#include "tests/dialogs/widgettest.h"

#include "UI/keyboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace {

// The grid the fifteen keys of a page share, in pixels from the page's corner. Columns are 49
// apart and rows 57, so keys of 44 by 52 leave a gap of 5 each way. Cell (3, 1) must give
// QRect(163, 58, 44, 52), and the last row ends at 115 + 52 = 167, just inside the page's height
// of 168.
const int kColumn[] = {16, 65, 114, 163, 212};
const int kRow[] = {1, 58, 115};

// One page of keys as the test expects it. The container is looked up by object name under the
// keyboard, and its keys are then looked up under that container.
struct Page {
    const char* container;
    // The keys in creation order, each with its cell (column, row) and label.
    struct Key {
        const char* name;
        int column;
        int row;
        const char* label;  // nullptr: no label (function keys)
    };
    // The order is part of the expectation: it is compared with the container's own list of
    // children. Sorting the rows by cell or by name would break the test.
    std::vector<Key> keys;
};

const std::vector<Page>& pages()
{
    // Built on the first call and kept for the whole run, so references to its pages stay valid in
    // both loops of the test.
    static const std::vector<Page> table = {
        {"letterWidget_1",
         {{"pushButton_a", 0, 0, "a"}, {"pushButton_b", 1, 0, "b"}, {"pushButton_c", 2, 0, "c"},
          {"pushButton_d", 3, 0, "d"}, {"pushButton_e", 4, 0, "e"}, {"pushButton_i", 3, 1, "i"},
          {"pushButton_g", 1, 1, "g"}, {"pushButton_j", 4, 1, "j"}, {"pushButton_f", 0, 1, "f"},
          {"pushButton_h", 2, 1, "h"}, {"pushButton_l", 2, 2, "l"}, {"pushButton_cap", 0, 2, nullptr},
          {"pushButton_m", 3, 2, "m"}, {"pushButton_k", 1, 2, "k"}, {"pushButton_del_1", 4, 2, nullptr}}},
        {"letterWidget_2",
         {{"pushButton_n", 0, 0, "n"}, {"pushButton_o", 1, 0, "o"}, {"pushButton_p", 2, 0, "p"},
          {"pushButton_q", 3, 0, "q"}, {"pushButton_r", 4, 0, "r"}, {"pushButton_v", 3, 1, "v"},
          {"pushButton_t", 1, 1, "t"}, {"pushButton_w", 4, 1, "w"}, {"pushButton_s", 0, 1, "s"},
          {"pushButton_u", 2, 1, "u"}, {"pushButton_x", 1, 2, "x"}, {"pushButton_del_2", 4, 2, nullptr},
          {"pushButton_y", 2, 2, "y"}, {"pushButton_z", 3, 2, "z"}, {"pushButton_cap_1", 0, 2, nullptr}}},
        {"digitalWidget",
         {{"hz_1", 0, 0, "1"}, {"hz_2", 1, 0, "2"}, {"hz_3", 2, 0, "3"}, {"hz_4", 3, 0, "4"},
          {"hz_5", 4, 0, "5"}, {"hz_9", 3, 1, "9"}, {"hz_7", 1, 1, "7"}, {"hz_0", 4, 1, "0"},
          {"hz_6", 0, 1, "6"}, {"hz_8", 2, 1, "8"}, {"pushButton_del", 4, 2, nullptr},
          {"pushButton_sign_space", 3, 2, nullptr}, {"pushButton_sign_plus", 0, 2, "+"},
          {"pushButton_sign_minus", 1, 2, "-"}, {"pushButton_sign_equal", 2, 2, "="}}},
        {"signWidget",
         {{"pushButton_sign_exclam", 0, 0, "\xef\xbc\x81"}, {"pushButton_sign_at", 1, 0, "@"},
          {"pushButton_sign_pound", 2, 0, "#"}, {"pushButton_sign_dollar", 3, 0, "$"},
          {"pushButton_sign_percent", 4, 0, "%"}, {"pushButton_sign_parenleft", 3, 1, "("},
          {"pushButton_sign_ampersand", 1, 1, "&&"}, {"pushButton_sign_parenright", 4, 1, ")"},
          {"pushButton_sign_carent", 0, 1, "^"}, {"pushButton_sign_asterisk", 2, 1, "*"},
          {"pushButton_sign_tiled", 2, 2, "~"}, {"pushButton_sign_slash", 3, 2, "/"},
          {"pushButton_sign_backquote", 4, 2, "`"}, {"pushButton_sign_underline", 0, 2, "_"},
          {"pushButton_sign_dou", 1, 2, ","}}},
        {"signWidget_2",
         {{"pushButton_sign_open_brace", 1, 0, "{"}, {"pushButton_sign_close_brace", 2, 0, "}"},
          {"pushButton_sign_open_bracket", 3, 0, "["}, {"pushButton_sign_close_bracket", 4, 0, "]"},
          {"pushButton_sign_semicolon", 3, 1, ";"}, {"pushButton_sign_backslash", 1, 1, "\\"},
          {"pushButton_sign_double_quote", 4, 1, "\""}, {"pushButton_sign_vertical_bar", 0, 1, "|"},
          {"pushButton_sign_colon", 2, 1, ":"}, {"pushButton_sign_angle_brackets_left", 1, 2, "<"},
          {"pushButton_sign_angle_brackets_right", 2, 2, ">"}, {"pushButton_sign_question_mark", 3, 2, "?"},
          {"pushButton_sign_single_quote", 0, 2, "'"}, {"pushButton_del_4", 4, 2, nullptr},
          {"pushButton_sign_dot", 0, 0, "."}}},
    };
    return table;
}

// Names the direct children of `parent` in the order Qt keeps them, which is the order of creation
// as long as no child is raised or lowered. Grandchildren are left out, so a key never shows up
// among the panel's own widgets.
QStringList childNames(QObject* parent)
{
    QStringList names;
    for (QObject* child : parent->children()) {
        // Layouts, timers and other plain objects are children too and are skipped, as are unnamed
        // widgets and the helpers that Qt itself names with "qt_".
        if (child->isWidgetType() && !child->objectName().isEmpty() &&
            !child->objectName().startsWith("qt_"))
            names << child->objectName();
    }
    return names;
}

TEST(KeyboardForm, WidgetsSitWhereTheFormPutsThem)
{
    loadResources();
    Keyboard kb(false, "");
    EXPECT_EQ(kb.objectName(), "Keyboard");
    EXPECT_EQ(kb.size(), QSize(272, 385));
    EXPECT_EQ(kb.pos(), QPoint(0, 95));
    // The flags are compared as a whole, so an extra flag fails as well as a missing one.
    EXPECT_EQ(kb.windowFlags(), Qt::Window | Qt::FramelessWindowHint);

    // Top-level widgets of the panel, in creation order.
    EXPECT_EQ(childNames(&kb), (QStringList{"pinyin", "pushButton_Enter", "letterWidget_1", "letterWidget_2",
                                            "digitalWidget", "letter", "digital", "sign", "signWidget",
                                            "signWidget_2", "widget"}));

    // Each rectangle is relative to the widget's own parent. "label", "up" and "down" lie in the
    // bottom bar: "down" at y 6 is at 330 + 6 = 336 on the keyboard. The three tabs stand side by
    // side, from 0 to 270.
    const std::map<QString, QRect> fixed = {
        {"pinyin", QRect(20, 17, 185, 36)},  {"pushButton_Enter", QRect(224, 10, 48, 48)},
        {"digital", QRect(0, 72, 90, 40)},   {"letter", QRect(90, 72, 90, 40)},
        {"sign", QRect(180, 72, 90, 40)},    {"widget", QRect(0, 330, 272, 55)},
        {"label", QRect(0, 0, 130, 55)},     {"up", QRect(0, 6, 42, 42)},
        {"down", QRect(88, 6, 42, 42)},
    };
    for (const auto& [name, rect] : fixed) {
        // The search goes through all levels, so widgets of the panel and of the bottom bar can
        // share one table.
        QWidget* w = kb.findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_EQ(w->geometry(), rect) << name.toStdString();
    }
    QWidget* bar = kb.findChild<QWidget*>("widget");
    EXPECT_EQ(childNames(bar), (QStringList{"pushButton_esc", "label", "up", "down"}));
    // Back starts in the middle of the bar, as the digits page has no pager.
    EXPECT_EQ(kb.findChild<QToolButton*>("pushButton_esc")->geometry(), QRect(92, 0, 91, 55));
    EXPECT_EQ(kb.findChild<QToolButton*>("pushButton_esc")->text(), "Back");
    EXPECT_EQ(kb.findChild<QToolButton*>("pushButton_esc")->iconSize(), QSize(24, 48));
    EXPECT_EQ(kb.findChild<QToolButton*>("digital")->text(), "123");
    EXPECT_EQ(kb.findChild<QToolButton*>("letter")->text(), "abc");
    EXPECT_EQ(kb.findChild<QToolButton*>("sign")->text(), "%#");
    EXPECT_EQ(kb.findChild<QLineEdit*>("pinyin")->echoMode(), QLineEdit::Normal);

    int widgets = 2 + 3 + 5;  // field and Enter, tabs, bottom bar with its four
    for (const Page& page : pages()) {
        SCOPED_TRACE(page.container);
        QWidget* container = kb.findChild<QWidget*>(page.container);
        ASSERT_NE(container, nullptr);
        // The five pages lie on exactly the same spot, so showing more than one would stack them.
        EXPECT_EQ(container->geometry(), QRect(0, 115, 272, 168));
        QStringList order;
        for (const Page::Key& k : page.keys) {
            order << k.name;
            // Looked up under its page rather than the keyboard, so a key made on the wrong page
            // is not found.
            auto* button = container->findChild<QToolButton*>(k.name);
            ASSERT_NE(button, nullptr) << k.name;
            EXPECT_EQ(button->geometry(), QRect(kColumn[k.column], kRow[k.row], 44, 52)) << k.name;
            // text() gives the string as it was set: the ampersand key holds "&&", which Qt draws
            // as a single "&". A key without a label must have an empty text.
            EXPECT_EQ(button->text(), k.label ? QString::fromUtf8(k.label) : QString()) << k.name;
            // A key without a label has to carry an icon that fills it. The space key is the one
            // exception and is held only to the empty text.
            if (!k.label && QString(k.name) != "pushButton_sign_space") {
                EXPECT_FALSE(button->icon().isNull()) << k.name;
                EXPECT_EQ(button->iconSize(), QSize(44, 52)) << k.name;
            }
        }
        EXPECT_EQ(childNames(container), order);
        // Each page adds its container and fifteen keys: 10 + 5 * 16 = 90.
        widgets += 1 + page.keys.size();
    }
    EXPECT_EQ(widgets, 90);

    // Only the digits page shows at first.
    kb.show();
    // isVisible() is true only when the parents are shown too, so the keyboard has to be shown
    // before this loop.
    for (const Page& page : pages())
        EXPECT_EQ(kb.findChild<QWidget*>(page.container)->isVisible(),
                  QString(page.container) == "digitalWidget") << page.container;
}

}  // namespace
