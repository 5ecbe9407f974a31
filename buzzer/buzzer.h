#ifndef BUZZER_BUZZER_H
#define BUZZER_BUZZER_H

#include <pthread.h>

#include <deque>
#include <string>
#include <vector>

// Plays numbered tunes on the buzzer (a sysfs PWM channel) from its own
// thread. Callers that honour the user's buzzer switch test it themselves,
// then call getInstance("pwm1"), start() and play(id).
class buzzerPlay {
public:
    // The number of a tune, 0 to 7 (see voiceList).
    typedef int TuneId;

    // One note: frequency in Hz (0: rest) and duration in ms; {0, 0} ends a tune.
    struct Note {
        int frequency;
        int duration;
    };

    // Tunes 0 to 7 and a null entry.
    static const Note* const voiceList[9];

    // The one player; the channel of the first call is kept.
    static buzzerPlay* getInstance(std::string channel);

    explicit buzzerPlay(std::string channel);
    ~buzzerPlay();

    // Starts the player thread unless it runs; false when it cannot be created.
    bool start();
    // Queues a tune; it plays later on the player thread. Always 0.
    int play(TuneId id);
    // Drops the queued tunes and ends the player thread.
    bool stop();

#ifdef SIMULATED_DEVICE
    // Simulated device only: whether the player thread is marked running.
    bool runningForTest();
    // Simulated device only: every tune asked for by play(), oldest first.
    std::vector<TuneId> requestedTunesForTest();
    void clearRequestedTunesForTest();
#endif

private:
    buzzerPlay(const buzzerPlay&) = delete;
    buzzerPlay& operator=(const buzzerPlay&) = delete;

    static void* PlayerThreadHandler(void* arg);
    int playerLoop();

    std::string exportPath;
    std::string enablePath;
    std::string periodPath;
    std::string dutyCyclePath;
    bool running;
    std::deque<TuneId> queue;
#ifdef SIMULATED_DEVICE
    std::vector<TuneId> requested;
#endif
    pthread_t thread;
    pthread_mutex_t lock;
};

#endif
