// The embedded translations of the dialogs and the keyboard.
#include "tests/dialogs/widgettest.h"

#include "Dialog/twobuttondialog.h"

#include <QCoreApplication>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

TEST(Translations, EveryLanguageLoadsAndTranslatesTheDialogs)
{
    loadResources();
    const char* const languages[] = {"chinese-cn", "english", "german", "japanese", "french",
                                     "spanish",    "korean",  "thai",   "hungary",  "arabic"};
    for (const char* code : languages) {
        QTranslator translator;
        EXPECT_TRUE(translator.load(QString(":/Resource/translations/firmware_") + code)) << code;
    }

    QTranslator chinese;
    ASSERT_TRUE(chinese.load(":/Resource/translations/firmware_chinese-cn"));
    EXPECT_EQ(chinese.translate("ProgressDialog", "Cancel"), QString::fromUtf8("取消"));
    EXPECT_EQ(chinese.translate("Keyboard", "Back"), QString::fromUtf8("返回"));

    // A dialog built while a translation is installed shows it.
    QCoreApplication::installTranslator(&chinese);
    auto* dialog = new TwoButtonDialog("", "", "", "", nullptr);
    EXPECT_EQ(dialog->findChild<QToolButton*>("ok")->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(dialog->findChild<QToolButton*>("cancel")->text(), QString::fromUtf8("返回"));
    delete dialog;
    QCoreApplication::removeTranslator(&chinese);

    // English is the source language: its texts are the source texts.
    QTranslator english;
    ASSERT_TRUE(english.load(":/Resource/translations/firmware_english"));
    EXPECT_EQ(english.translate("TwoButtonDialog", "Back"), QStringLiteral("Back"));
}

}  // namespace
