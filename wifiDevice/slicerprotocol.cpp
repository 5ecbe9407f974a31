/*
 * Translates between the slicer's bytes and plain values, in both directions. On the text side,
 * parseCommand takes a message apart, its arguments can go on to parseUploadArguments, and
 * replyFrame wraps the lines of an answer. On the binary side, readPacketHeader and writePacket
 * share one big-endian layout. Neither of them computes or checks the checksum: that is left to
 * crc32, which needs a table that buildCrcTable has filled first.
 */
#include "wifiDevice/slicerprotocol.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace SlicerProtocol {

QString cutAtFirstLineEnd(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            return text.left(i + 1);
        if (c == QLatin1Char('\r')) {
            // A pair counts as one line end: "~M105\r\n" has its "\r" at index 5 and keeps 7
            // characters.
            const bool crlf = i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
            return text.left(i + (crlf ? 2 : 1));
        }
    }
    return text;
}

bool hasLineEnd(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

Command parseCommand(const QString& message)
{
    // The dot must match line ends too, or the last capture would stop before "\n" and the
    // arguments would lose the line end they are to keep.
    static const QRegularExpression pattern(QStringLiteral("^\\s*~(G|M)(\\d+)(.*)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    Command command;
    const QRegularExpressionMatch match = pattern.match(message);
    if (!match.hasMatch())
        return command;
    bool ok = false;
    command.number = match.captured(2).toInt(&ok, 10);
    if (!ok)
        return command;
    command.valid = true;
    command.letter = match.captured(1).at(0);
    command.arguments = cutAtFirstLineEnd(match.captured(3));
    command.message = cutAtFirstLineEnd(message);
    return command;
}

QByteArray boundedUtf8(const QString& text, int maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    // bytes.at(cut) is the first byte dropped. "aé" is 61 C3 A9: with maxBytes 2 the cut lands on
    // A9, steps back to C3 and leaves "a".
    int cut = maxBytes;
    // Step back over continuation bytes so no character is split.
    while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    return bytes.left(cut);
}

QByteArray replyFrame(const QString& command, const QByteArray& lines)
{
    const QByteArray header = "CMD " + command.toLatin1() + " Received.\r\n";
    static const QByteArray closing("ok\r\n");
    QByteArray body = lines;
    // For "M105" the header takes 20 bytes and the closing 4, so 999 remain; longer lines keep 997
    // bytes plus "\r\n".
    const int room = kReplyLimit - header.size() - closing.size();
    if (body.size() > room)
        body = body.left(room - 2) + "\r\n";
    return header + body + closing;
}

long long progressPercent(float progress)
{
    // The product is rounded to float before the cut: 0.29f gives 29 here, while a double product
    // would stay just below and give 28.
    const float product = progress * 100.0f;
    return static_cast<long long>(product);
}

UploadAnnouncement parseUploadArguments(const QString& arguments)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)\\s+(0:/user/([^\\s]+))"));
    UploadAnnouncement announcement;
    const QRegularExpressionMatch match = pattern.match(arguments);
    if (!match.hasMatch())
        return announcement;
    bool ok = false;
    announcement.size = match.captured(1).toLongLong(&ok, 10);
    if (!ok)
        return announcement;
    announcement.slicerPath = match.captured(2);
    const QStringList fields = arguments.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "0:/user/my part.gcode" gives the name "my part.gcode", though slicerPath ends at "my".
    // "0:/user//" matches the pattern but has only two fields, so the name is empty while valid is
    // still set; isRefusedFileName catches that.
    announcement.name = fields.size() > 2 ? fields.at(2).trimmed() : QString();
    announcement.valid = true;
    return announcement;
}

bool isRefusedFileName(const QString& name)
{
    return name.isEmpty() || name.startsWith(QLatin1Char('.'));
}

namespace {

std::uint32_t readBigEndian(const unsigned char* p)
{
    // Widening comes before the shift, since a byte of 0x80 or more shifted by 24 would overflow
    // int.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void writeBigEndian(unsigned char* p, std::uint32_t value)
{
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}

}  // namespace

PacketHeader readPacketHeader(const unsigned char* packet)
{
    PacketHeader header;
    header.magic = readBigEndian(packet);
    header.seq = readBigEndian(packet + 4);
    header.len = readBigEndian(packet + 8);
    header.crc = readBigEndian(packet + 12);
    return header;
}

void writePacket(unsigned char* packet, std::uint32_t magic, std::uint32_t seq, const void* payload,
                 std::uint32_t len, std::uint32_t crc)
{
    writeBigEndian(packet, magic);
    writeBigEndian(packet + 4, seq);
    writeBigEndian(packet + 8, len);
    writeBigEndian(packet + 12, crc);
    const std::size_t copied = std::min<std::size_t>(len, kPacketPayloadSize);
    // With len 0 the payload may be null, which memcpy does not allow.
    if (copied)
        std::memcpy(packet + kPacketHeaderSize, payload, copied);
    std::memset(packet + kPacketHeaderSize + copied, 0, kPacketPayloadSize - copied);
}

QByteArray packetAck(std::uint32_t seq, bool accepted)
{
    // The zeros are a fixed prefix, not padding: seq 12 gives "N00012 ok.\r\n".
    return "N000" + QByteArray::number(seq) + (accepted ? " ok.\r\n" : " error.\r\n");
}

void buildCrcTable(std::uint32_t table[256])
{
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Works from the lowest bit up. For n = 128 seven plain shifts leave 1, and the eighth
        // gives 0xEDB88320.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[n] = c;
    }
}

std::uint32_t crc32(const std::uint32_t table[256], const void* data, long length)
{
    // Zero is also what the loop would give for no bytes; data is not touched here.
    if (length < 1)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t c = 0xFFFFFFFFu;
    for (long i = 0; i < length; ++i)
        c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace SlicerProtocol
