#ifndef SERIAL_SERIAL_H
#define SERIAL_SERIAL_H

#include <chrono>
#include <functional>
#include <string>
#include <termios.h>

// The termios serial port to the motion board. One framed command out, one
// reply line in. No lock of its own: SerialObject serialises every use.
class Serial
{
public:
    explicit Serial(const std::string& device);
    ~Serial();

    Serial(const Serial&) = delete;
    Serial& operator=(const Serial&) = delete;

    int open();
    int close();
    // Frames "~" + command + "\r\n" and writes it; commands over 253 bytes are refused.
    int send(const std::string& command);
    // Reads one reply line; returns the byte count or -1.
    int recv(std::string& reply);
    // The same, given up at `deadline` as well. `heardNothing` tells whether
    // the read ended without a single byte from the board. While nothing has
    // come, the read is also given up as soon as `giveUp` holds (looked at
    // every kGiveUpCheckMs).
    int recv(std::string& reply, std::chrono::steady_clock::time_point deadline, bool* heardNothing,
             const std::function<bool()>& giveUp = {});
    // The longest one read of a reply line may take by the line's rules:
    // every wait for bytes in full, with the pauses between empty reads.
    static std::chrono::milliseconds replyBound();
    // Discards the unread input.
    int tcflush();
    std::string& errmsg();

    void controlInit();
    bool stopOrNot() const { return m_stop; }
    bool quitOrNot() const { return m_quit; }
    int filePer() const { return m_filePer; }
    void setFilePer(int per) { m_filePer = per; }
    void stopPrinting() { m_stop = true; }
    void continuePrinting() { m_stop = false; }
    void quitPrinting() { m_quit = true; }

    bool isOpen() const { return m_fd >= 0; }

    static const size_t kMaxCommandLength = 253;
    static const size_t kReceiveBufferSize = 512;
    static constexpr int kGiveUpCheckMs = 50;

private:
    std::string m_device;
    int m_fd;
    struct termios m_savedSettings;
    struct termios m_workingSettings;
    std::string m_errmsg;
    int m_filePer;
    bool m_stop;
    bool m_quit;
};

#endif
