// The slicer dialect's plain parts: command messages, reply frames, upload
// announcements, names, packets and the checksum.
#include "wifiDevice/slicerprotocol.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace SlicerProtocol;

namespace {

// Each row pairs a raw message with the parts parseCommand must give back. The arguments start
// right after the number's digits and run through the first line end, so "~M104 S200\r\n~M502\r\n"
// gives M, 104 and " S200\r\n", and the second command is gone from the cut message too.
TEST(SlicerCommand, MessagesAreTakenApartAndEndAtTheirFirstLineEnd)
{
    struct Case {
        const char* message;
        bool valid;
        char letter;
        int number;
        const char* arguments;
        const char* cutMessage;
    };
    // A "\r\n" pair counts as one line end, and a lone "\n" or "\r" ends the message as well.
    // Blanks before the tilde stay in the cut message. Refused are a missing tilde, the letter X,
    // a lower-case letter, a missing number and a number too large for an int.
    const Case cases[] = {
        {"~M105\r\n", true, 'M', 105, "\r\n", "~M105\r\n"},
        {"  \t~G1 X10 Y5\r\n", true, 'G', 1, " X10 Y5\r\n", "  \t~G1 X10 Y5\r\n"},
        {"~M0105\r\n", true, 'M', 105, "\r\n", "~M0105\r\n"},
        {"~M104 S200\r\n~M502\r\n", true, 'M', 104, " S200\r\n", "~M104 S200\r\n"},
        {"~M610 Shop\n2\r\n", true, 'M', 610, " Shop\n", "~M610 Shop\n"},
        {"~M610 Shop\r2", true, 'M', 610, " Shop\r", "~M610 Shop\r"},
        {"~M105", true, 'M', 105, "", "~M105"},
        {"M105\r\n", false, 0, 0, "", ""},
        {"~X1\r\n", false, 0, 0, "", ""},
        {"~m105\r\n", false, 0, 0, "", ""},
        {"~M\r\n", false, 0, 0, "", ""},
        {"~M99999999999999\r\n", false, 0, 0, "", ""},
        {"", false, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        const Command command = parseCommand(QString::fromLatin1(c.message));
        ASSERT_EQ(command.valid, c.valid) << c.message;
        if (!c.valid)
            continue;
        EXPECT_EQ(command.letter, QLatin1Char(c.letter)) << c.message;
        EXPECT_EQ(command.number, c.number) << c.message;
        EXPECT_EQ(command.arguments, QString::fromLatin1(c.arguments)) << c.message;
        EXPECT_EQ(command.message, QString::fromLatin1(c.cutMessage)) << c.message;
    }
}

TEST(SlicerReply, FrameHasHeaderLinesAndClosingAndStaysInsideItsBuffer)
{
    EXPECT_EQ(replyFrame(QStringLiteral("M650"), "X: 1.0 Y: 0.5\r\n"),
              QByteArray("CMD M650 Received.\r\nX: 1.0 Y: 0.5\r\nok\r\n"));
    EXPECT_EQ(replyFrame(QStringLiteral("G1"), QByteArray()), QByteArray("CMD G1 Received.\r\nok\r\n"));

    // Uncut, this frame would be 20 + 3002 + 4 = 3026 bytes. Whatever the limit drops has to come
    // out of the body, because the header, the last line end and the closing are all checked
    // below.
    const QByteArray huge = QByteArray(3000, 'n') + "\r\n";
    const QByteArray frame = replyFrame(QStringLiteral("M115"), huge);
    EXPECT_LE(frame.size(), kReplyLimit);
    EXPECT_TRUE(frame.startsWith("CMD M115 Received.\r\nnnn"));
    EXPECT_TRUE(frame.endsWith("nnn\r\nok\r\n"));
}

TEST(SlicerReply, Utf8IsCutOnCharacterBoundaries)
{
    const QString text = QString::fromUtf8("aé€");  // 1 + 2 + 3 bytes
    EXPECT_EQ(boundedUtf8(text, 10), text.toUtf8());
    // The text is 6 bytes long. A limit of 5 falls inside the three-byte euro sign, which is
    // dropped whole and leaves 3 bytes; a limit of 2 falls inside the next shorter character and
    // leaves the "a".
    EXPECT_EQ(boundedUtf8(text, 5), QByteArray("a\xC3\xA9"));
    EXPECT_EQ(boundedUtf8(text, 2), QByteArray("a"));
}

TEST(SlicerReply, ProgressDropsTheFraction)
{
    // Rounding would turn 99.9 into 100 and show a finished job too early.
    EXPECT_EQ(progressPercent(0.999f), 99);
    EXPECT_EQ(progressPercent(0.0f), 0);
    EXPECT_EQ(progressPercent(1.0f), 100);
    EXPECT_EQ(progressPercent(0.5f), 50);
}

TEST(SlicerUpload, AnnouncementGivesSizeEchoedPathAndWholeName)
{
    struct Case {
        const char* arguments;
        bool valid;
        qint64 size;
        const char* slicerPath;
        const char* name;
    };
    // The echoed path stops at the first blank, while the name runs on to the line end or the next
    // slash: "my part.gx" is echoed as "0:/user/my" but keeps its whole name, and "a/b.gx" gives
    // the name "a". 9223372036854775807 is the largest qint64, so one more is refused.
    const Case cases[] = {
        {" 10000 0:/user/model.gx\r\n", true, 10000, "0:/user/model.gx", "model.gx"},
        {" 12 0:/user/my part.gx\r\n", true, 12, "0:/user/my", "my part.gx"},
        {" 0 0:/user/a/b.gx", true, 0, "0:/user/a/b.gx", "a"},
        {" 9223372036854775807 0:/user/x.gx", true, 9223372036854775807LL, "0:/user/x.gx", "x.gx"},
        {" 9223372036854775808 0:/user/x.gx", false, 0, "", ""},
        {" 10 1:/user/x.gx", false, 0, "", ""},
        {" 0:/user/x.gx", false, 0, "", ""},
        {" -5 0:/user/x.gx", false, 0, "", ""},
        {" 10 0:/user/", false, 0, "", ""},
    };
    for (const Case& c : cases) {
        const UploadAnnouncement a = parseUploadArguments(QString::fromLatin1(c.arguments));
        ASSERT_EQ(a.valid, c.valid) << c.arguments;
        if (!c.valid)
            continue;
        EXPECT_EQ(a.size, c.size) << c.arguments;
        EXPECT_EQ(a.slicerPath, QString::fromLatin1(c.slicerPath)) << c.arguments;
        EXPECT_EQ(a.name, QString::fromLatin1(c.name)) << c.arguments;
    }
}

TEST(SlicerUpload, RefusedNames)
{
    // A dot is refused as the first character; further in, or at the end, it is allowed.
    for (const char* name : {"", ".", "..", ".resume_print_file", ".x.gx"})
        EXPECT_TRUE(isRefusedFileName(QString::fromLatin1(name))) << name;
    for (const char* name : {"model.gx", "a..gx", "x."})
        EXPECT_FALSE(isRefusedFileName(QString::fromLatin1(name))) << name;
}

TEST(SlicerUpload, PacketHeaderIsBigEndianAndAcksCountFromN000)
{
    unsigned char packet[kPacketSize];
    const char payload[] = "abc";
    writePacket(packet, 0x01020304u, 7, payload, 3, 0xA1B2C3D4u);
    const unsigned char front[16] = {1, 2, 3, 4, 0, 0, 0, 7, 0, 0, 0, 3, 0xA1, 0xB2, 0xC3, 0xD4};
    EXPECT_EQ(std::memcmp(packet, front, 16), 0);
    EXPECT_EQ(std::memcmp(packet + 16, "abc", 3), 0);
    // Byte 19 is the first after the payload. The array was not initialised, so the zero must come
    // from writePacket.
    EXPECT_EQ(packet[19], 0);
    const PacketHeader header = readPacketHeader(packet);
    EXPECT_EQ(header.magic, 0x01020304u);
    EXPECT_EQ(header.seq, 7u);
    EXPECT_EQ(header.len, 3u);
    EXPECT_EQ(header.crc, 0xA1B2C3D4u);

    // "N000" is a fixed prefix and no padding to a width: 7 gives N0007, but 1234 gives N0001234.
    EXPECT_EQ(packetAck(7, true), QByteArray("N0007 ok.\r\n"));
    EXPECT_EQ(packetAck(1234, false), QByteArray("N0001234 error.\r\n"));
}

TEST(SlicerUpload, ChecksumIsTheStandardCrc32)
{
    std::uint32_t table[256];
    buildCrcTable(table);
    // 0xCBF43926 is the well-known check value of CRC-32 over these nine digits. The caller owns
    // the table and must build it before the first call.
    EXPECT_EQ(crc32(table, "123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc32(table, "The quick brown fox jumps over the lazy dog", 43), 0x414FA339u);
    EXPECT_EQ(crc32(table, "x", 0), 0u);
}

}  // namespace
