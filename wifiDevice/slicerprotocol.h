#ifndef WIFIDEVICE_SLICERPROTOCOL_H
#define WIFIDEVICE_SLICERPROTOCOL_H

// The desktop slicer's TCP dialect, as plain functions: command messages,
// reply frames, upload announcements and packets. No sockets, no state.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace SlicerProtocol {

// ---- Commands ----

// One command message taken apart: "~" letter number arguments.
struct Command {
    bool valid = false;
    QChar letter;         // 'G' or 'M'
    int number = 0;       // base 10, leading zeros allowed
    QString arguments;    // after the digits, up to and with the first line end
    QString message;      // the whole message up to and with the first line end
};

// The message ends at its first line end ("\r\n", "\n" or a lone "\r"),
// which it keeps; anything after it is dropped.
QString cutAtFirstLineEnd(const QString& text);
bool hasLineEnd(const QString& text);
// Matches "^\s*~(G|M)(\d+)(.*)"; a number beyond int is not valid.
Command parseCommand(const QString& message);

// Replies are built in a 1024-byte buffer: at most this many bytes of text.
constexpr int kReplyLimit = 1023;
// "CMD " + letter + number + " Received.\r\n", the lines, "ok\r\n". A reply
// that would not fit loses the end of its lines (which then end in "\r\n").
QByteArray replyFrame(const QString& command, const QByteArray& lines);
// `text` in UTF-8, cut on a character boundary to at most maxBytes.
QByteArray boundedUtf8(const QString& text, int maxBytes);

// The progress reply's percentage: the fraction dropped, never rounded up.
long long progressPercent(float progress);

// ---- Upload ----

// The announcement of M28: size and the slicer's path ("0:/user/...").
struct UploadAnnouncement {
    bool valid = false;
    qint64 size = 0;
    QString slicerPath;   // capture 2, up to the first white space
    QString name;         // field 2 of the "/"-separated arguments, trimmed
};
UploadAnnouncement parseUploadArguments(const QString& arguments);
// Empty, ".", ".." or beginning with "." (a directory or a hidden file).
bool isRefusedFileName(const QString& name);

constexpr std::size_t kPacketSize = 4112;
constexpr std::size_t kPacketHeaderSize = 16;
constexpr std::size_t kPacketPayloadSize = 4096;

struct PacketHeader {
    std::uint32_t magic = 0;
    std::uint32_t seq = 0;
    std::uint32_t len = 0;
    std::uint32_t crc = 0;
};
// The four big-endian words at the front of a packet (at least 16 bytes).
PacketHeader readPacketHeader(const unsigned char* packet);
// Writes a whole 4112-byte packet: header, len payload bytes, zero fill.
void writePacket(unsigned char* packet, std::uint32_t magic, std::uint32_t seq, const void* payload,
                 std::uint32_t len, std::uint32_t crc);
// "N000" + seq + " ok.\r\n" or " error.\r\n".
QByteArray packetAck(std::uint32_t seq, bool accepted);

// CRC-32 of IEEE 802.3 (as zlib computes it).
void buildCrcTable(std::uint32_t table[256]);
std::uint32_t crc32(const std::uint32_t table[256], const void* data, long length);

}  // namespace SlicerProtocol

#endif
