/*
 * Turns tune numbers into sound by writing period, duty cycle and enable values to PWM sysfs nodes
 * from a dedicated thread. play() only appends a number to the queue; playerLoop() polls that
 * queue, takes one number at a time and walks its note table. The queue and the running flag are
 * shared under lock, which is released before the notes sound, so callers do not wait for a tune
 * to finish. start() joins the previous thread before it creates another, while stop() requests
 * the end and returns without waiting for it.
 */
#include "buzzer/buzzer.h"

#include "tools/devicepaths.h"
#include "tools/timings.h"

#include <QDebug>

#include <atomic>
#include <cstdint>

#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

using Note = buzzerPlay::Note;

const Note tune_error[] = {{117, 200}, {466, 200}, {0, 200}, {117, 200}, {466, 200}, {0, 200}, {2217, 440}, {0, 0}};

const Note tune_startup[] = {{3520, 288}, {0, 188}, {4435, 188}, {0, 188}, {4699, 433}, {0, 0}};

const Note tune_print_done[] = {{880, 188},  {0, 188},  {1760, 188}, {0, 188}, {1976, 188}, {0, 188},
                                {2093, 188}, {2217, 188}, {0, 188},  {3520, 333}, {0, 0}};

const Note tune_jingle[] = {{3520, 200}, {0, 20},  {3520, 200}, {0, 20},   {3729, 400},
                            {0, 20},     {4186, 400}, {0, 20},  {3520, 800}, {0, 0}};

// The 20 ms rests keep repeated notes of the same pitch apart; without them the three 1480 Hz
// notes would run together into one tone of about 600 ms.
const Note tune_motif[] = {{1480, 200}, {0, 20}, {1480, 200}, {0, 20}, {1480, 200}, {0, 20},
                           {1245, 1200}, {0, 20}, {1397, 200}, {0, 20}, {1397, 200}, {0, 20},
                           {1397, 200}, {0, 20}, {1175, 1200}, {0, 0}};

const Note tune_filament_start[] = {{880, 400}, {0, 20}, {1109, 200}, {0, 20}, {1319, 200}, {0, 20}, {880, 400}, {0, 0}};

const Note tune_pause[] = {{3520, 200}, {0, 20}, {3520, 200}, {0, 20}, {4186, 200}, {0, 20}, {3520, 400}, {0, 0}};

const Note tune_long_startup[] = {{1047, 1000}, {1047, 200}, {0, 220}, {1319, 100}, {0, 120}, {1397, 200},
                                  {0, 220},     {1568, 100}, {0, 120}, {1760, 200}, {0, 220}, {1568, 200},
                                  {0, 220},     {1568, 200}, {0, 220}, {2093, 200}, {0, 0}};

// Sleeps a tune's duration (scaled by the timing table).
void holdNote(int ms)
{
    // Widened before multiplying so that long notes at a high percentage do not overflow an int. A
    // 200 ms note at 50 percent gives 100000 microseconds; at 0 percent the sleep is skipped.
    const long long us = static_cast<long long>(ms) * 1000 * timings().buzzerNotePercent / 100;
    if (us > 0)
        ::usleep(static_cast<useconds_t>(us));
}

void writeText(int fd, const std::string& text)
{
    // One attempt only: a failed or short write is dropped and the tune carries on.
    ssize_t ignored = ::write(fd, text.data(), text.size());
    (void)ignored;
}

// Descriptors held by the player thread; -1 marks a node that is not open, so a partly opened set
// can be closed too.
struct OpenNodes {
    int enable = -1;
    int period = -1;
    int duty = -1;
};

// Has the signature of a pthread cleanup handler, since it also runs when the thread is cancelled.
void closeNodes(void* arg)
{
    OpenNodes* nodes = static_cast<OpenNodes*>(arg);
    for (int* fd : {&nodes->enable, &nodes->period, &nodes->duty}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

}  // namespace

// The position in this list is the tune's number, so reordering entries changes what callers of
// play() hear. The null entry at 8 makes playerLoop() skip that number.
const buzzerPlay::Note* const buzzerPlay::voiceList[9] = {
    tune_error, tune_startup, tune_print_done, tune_jingle, tune_motif,
    tune_filament_start, tune_pause, tune_long_startup, nullptr,
};

buzzerPlay* buzzerPlay::getInstance(std::string channel)
{
    // Checked once without the mutex and again under it, so that two first callers cannot both
    // create a player. The release store pairs with the acquire loads: whoever sees the pointer
    // also sees the finished object.
    static std::atomic<buzzerPlay*> instance{nullptr};
    buzzerPlay* player = instance.load(std::memory_order_acquire);
    if (player)
        return player;
    static std::mutex creation;
    std::lock_guard<std::mutex> guard(creation);
    player = instance.load(std::memory_order_acquire);
    if (!player) {
        player = new buzzerPlay(channel);
        instance.store(player, std::memory_order_release);
    }
    return player;
}

buzzerPlay::buzzerPlay(std::string channel) : running(false), thread(0)
{
    qDebug() << "buzzer/buzzer" << "buzzerPlay";
    pthread_mutex_init(&lock, nullptr);

    std::string exportNode;
    std::string folder;
    if (channel == "pwm0") {
        exportNode = "/sys/class/pwm/pwmchip0/export";
        folder = "/sys/class/pwm/pwmchip0/pwm0/";
    } else if (channel == "pwm1") {
        exportNode = "/sys/class/pwm/pwmchip0/export";
        folder = "/sys/class/pwm/pwmchip0/pwm1/";
    } else if (channel == "pwm2") {
        exportNode = "/sys/class/pwm/pwmchip2/export";
        folder = "/sys/class/pwm/pwmchip2/pwm2/";
    } else if (channel == "pwm3") {
        exportNode = "/sys/class/pwm/pwmchip3/export";
        folder = "/sys/class/pwm/pwmchip3/pwm3/";
    }
    // An unknown channel leaves all four paths empty. Construction still succeeds; the player
    // thread then fails to open its nodes and ends.
    if (!folder.empty()) {
        exportPath = DevicePaths::path(exportNode);
        enablePath = DevicePaths::path(folder + "enable");
        periodPath = DevicePaths::path(folder + "period");
        dutyCyclePath = DevicePaths::path(folder + "duty_cycle");
    }
}

buzzerPlay::~buzzerPlay()
{
    qDebug() << "buzzer/buzzer" << "~buzzerPlay";
    pthread_mutex_destroy(&lock);
}

bool buzzerPlay::start()
{
    // Covers the whole call, because lock is released during the join; otherwise two callers could
    // join the same thread twice.
    static std::mutex startLock;
    std::lock_guard<std::mutex> serial(startLock);

    pthread_mutex_lock(&lock);
    if (running) {
        pthread_mutex_unlock(&lock);
        return true;
    }
    const pthread_t previous = thread;
    pthread_mutex_unlock(&lock);

    // A thread that ended after a node failure (or was stopped) is collected
    // before its successor starts. It may still need the lock to see that it
    // has to end, so it is joined without holding it.
    if (previous != 0)
        pthread_join(previous, nullptr);

    pthread_mutex_lock(&lock);
    thread = 0;
    // Set before the thread exists and while lock is held, so the new thread cannot find it false
    // on its first look. A true result means the thread was created, not that its nodes opened.
    running = true;
    bool ok = true;
    if (pthread_create(&thread, nullptr, &buzzerPlay::PlayerThreadHandler, this) != 0) {
        running = false;
        thread = 0;
        ok = false;
    }
    pthread_mutex_unlock(&lock);
    return ok;
}

int buzzerPlay::play(TuneId id)
{
    // The number is not checked here; playerLoop() ignores one out of range. A tune queued while
    // no thread runs waits for the next start(), unless stop() clears it.
    pthread_mutex_lock(&lock);
    queue.push_back(id);
#ifdef SIMULATED_DEVICE
    requested.push_back(id);
#endif
    pthread_mutex_unlock(&lock);
    return 0;
}

bool buzzerPlay::stop()
{
    pthread_mutex_lock(&lock);
    queue.clear();
    if (running) {
        running = false;
        const int fd = ::open(enablePath.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            writeText(fd, "0");
            ::close(fd);
        }
        // Reached only while running is true, so the thread has not been joined and its handle is
        // valid. The handle is kept for the next start() to join.
        pthread_cancel(thread);
    }
    pthread_mutex_unlock(&lock);
    return true;
}

#ifdef SIMULATED_DEVICE
bool buzzerPlay::runningForTest()
{
    // The flag also turns false when the thread gives up on a node it could not open.
    pthread_mutex_lock(&lock);
    const bool r = running;
    pthread_mutex_unlock(&lock);
    return r;
}

std::vector<buzzerPlay::TuneId> buzzerPlay::requestedTunesForTest()
{
    pthread_mutex_lock(&lock);
    const std::vector<TuneId> r = requested;
    pthread_mutex_unlock(&lock);
    return r;
}

void buzzerPlay::clearRequestedTunesForTest()
{
    pthread_mutex_lock(&lock);
    requested.clear();
    pthread_mutex_unlock(&lock);
}
#endif

// The thread's result is -1 when a node could not be opened, else 0.
void* buzzerPlay::PlayerThreadHandler(void* arg)
{
    const int result = static_cast<buzzerPlay*>(arg)->playerLoop();
    return reinterpret_cast<void*>(static_cast<intptr_t>(result));
}

int buzzerPlay::playerLoop()
{
    // stop() cancels the thread; the cancellation takes effect only at the
    // top of the loop, never inside a note or a trace line.
    int oldState = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &oldState);

    qCritical() << "buzzer/buzzer" << "PlayerThreadHandler";

    // A failure here is passed over; opening the three nodes below decides whether the thread can
    // play.
    const int exportFd = ::open(exportPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (exportFd >= 0) {
        writeText(exportFd, "1");
        ::close(exportFd);
    }

    OpenNodes nodes;
    const char* failure = nullptr;
    nodes.enable = ::open(enablePath.c_str(), O_RDWR | O_CLOEXEC);
    if (nodes.enable < 0) {
        failure = "enable fd open failed\n";
    } else {
        nodes.period = ::open(periodPath.c_str(), O_RDWR | O_CLOEXEC);
        if (nodes.period < 0) {
            failure = "period  fd open failed\n";
        } else {
            nodes.duty = ::open(dutyCyclePath.c_str(), O_RDWR | O_CLOEXEC);
            if (nodes.duty < 0)
                failure = "Duty fd open failed\n";
        }
    }
    if (failure) {
        std::fputs(failure, stderr);
        pthread_mutex_lock(&lock);
        running = false;
        pthread_mutex_unlock(&lock);
        closeNodes(&nodes);
        return -1;
    }

    // From here the nodes are closed on both ways out: by cancellation, or by the pop after the
    // loop. Push and pop must stay paired in one scope, so leave the loop with break, not return.
    pthread_cleanup_push(closeNodes, &nodes);
    for (;;) {
        // Cancellation is open only for this moment, when lock is not held; a thread cancelled
        // while holding it would block every later caller.
        pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &oldState);
        pthread_testcancel();
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &oldState);
        ::usleep(static_cast<useconds_t>(timings().buzzerPollMs) * 1000);

        pthread_mutex_lock(&lock);
        if (!running) {
            pthread_mutex_unlock(&lock);
            break;
        }
        if (queue.empty()) {
            pthread_mutex_unlock(&lock);
            continue;
        }
        const TuneId id = queue.front();
        queue.pop_front();
        pthread_mutex_unlock(&lock);

        const int index = id;
        const Note* note = (index >= 0 && index < 9) ? voiceList[index] : nullptr;
        if (!note)
            continue;
        // Both fields must be zero to end a tune: {0, 200} is a rest, {0, 0} the end.
        for (; note->frequency != 0 || note->duration != 0; ++note) {
            if (note->frequency > 0) {
                // Period in nanoseconds, with half of it as duty cycle for a square wave: 880 Hz
                // gives 1136363 and 568181.
                const int period = 1000000000 / note->frequency;
                writeText(nodes.period, std::to_string(period));
                writeText(nodes.duty, std::to_string(period / 2));
                writeText(nodes.enable, "1");
                holdNote(note->duration);
                writeText(nodes.enable, "0");
            } else {
                holdNote(note->duration);
            }
        }
    }
    pthread_cleanup_pop(1);
    return 0;
}
