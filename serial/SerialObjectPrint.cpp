// The print streamer and the print control of the link: one job file fed to
// the board line by line, with its filters, rewrites, pause, resume, quit and
// the power-loss fast-forward; the operations other threads steer it with.
#include "serial/SerialObject.h"

#include "Config/config.h"
#include "Files/CalibrationAlgorithm.h"
#include "Files/ResumePrintConfigSaveFile.h"
#include "serial/BoardOwnCommands.h"
#include "serial/CStringTools.h"
#include "serial/GcodeLine.h"
#include "serial/JobHeader.h"
#include "serial/Serial.h"
#include "serial/LocalText.h"
#include "tools/timings.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTextCodec>
#include <QThread>

#include <cerrno>
#include <cstring>

using gcodeline::fmt;

using localtext::toLocal8;

namespace {

const int kMaxSentLine = 50;

void sleepMs(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms > 0 ? ms : 0));
}

// A flow-controlled send that certainly did not reach the board.
bool refusedBeforeWriting(const QString& reply)
{
    return reply == QLatin1String("m_gpio_mutex timeout") || reply == QLatin1String("statusCheck failed");
}

// Counts lines from the current position: every line feed ends one, and
// bytes after the last line feed make one more.
int countLines(std::ifstream& file)
{
    char buffer[64 * 1024];
    int lines = 0;
    char last = '\n';
    while (file) {
        file.read(buffer, sizeof buffer);
        const std::streamsize n = file.gcount();
        if (n <= 0)
            break;
        for (std::streamsize i = 0; i < n; ++i) {
            if (buffer[i] == '\n')
                ++lines;
        }
        last = buffer[n - 1];
    }
    if (last != '\n')
        ++lines;
    return lines;
}

// Opens a job file and places it at its first G-code byte; total receives
// the number of G-code lines. False with the reason when it cannot be used.
bool openJobFile(SerialObject* link, const std::string& path, std::ifstream& file, int& total,
                 QString& reason)
{
    file.open(path, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!isHeaderPrefixedJobFile(path)) {
        total = link->seekNumOfRowsOfFile(file, nullptr);
        file.clear();
        file.seekg(0);
        return true;
    }

    Header header;
    if (!header.read(file)) {
        reason = QStringLiteral("file shorter than its %1-byte header").arg(Header::kSize);
        return false;
    }
    file.clear();
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::streamoff>(header.gcodeStart()) > size) {
        reason = QStringLiteral("G-code offset %1 past the end of the file (%2 bytes)")
                     .arg(header.gcodeStart())
                     .arg(static_cast<qint64>(size));
        return false;
    }
    total = link->seekNumOfRowsOfFile(file, &header);
    qDebug() << "Whole rows: " << total;
    file.clear();
    file.seekg(static_cast<std::streamoff>(header.gcodeStart()));
    return true;
}

}  // namespace

// ---- running a job ----

int SerialObject::serialPrint(QString fileName)
{
    const PrintThread printThread;
    m_printerPrinting = true;
    // The job's requests were cleared when the page handed the job over: a
    // pause or quit given since then stands.
    qDebug() << "call serialPrint: " << fileName;

    const int result = printFile(toLocal8(fileName).toStdString());

    qDebug() << "call serialPrint: " << fileName;
    if (result == 1)
        emit printOver();

    m_printingE = 0.0;
    m_printerPrinting = false;
    m_printingPause = false;
    m_printingQuit = false;
    if (Serial* port = m_serial.load())
        port->controlInit();
    return 0;
}

void SerialObject::resetJobTracking()
{
    m_setX.clear();
    m_setY.clear();
    m_setZ.clear();
    m_setE.clear();
    m_printingF = 300.0;
    m_printingE = 0.0;
    m_printingZaxis = 0.0;
    m_printingZGiven = false;
    m_printingFGiven = false;
    m_fastForwardTopZ = -1e30;
    m_fastForwardNozzle = -1;
    m_fastForwardBed = -1;
    m_ackLine.clear();
    m_ackHead.clear();
    m_fastForwardHead.clear();
    m_ackE = 0.0;
    m_ackF = 300.0;
    m_gcodeSend.clear();
    m_fileLine.clear();
    m_jobModes = gcodeline::Modes();
    m_ackModes = gcodeline::Modes();
    m_restoreModes.clear();
    m_primeE.clear();
    m_boardOwnSkipped.clear();
    m_primeFeed.clear();
    std::lock_guard<std::mutex> locker(m_adjustMutex);
    m_printingTemp = QStringLiteral("0");
}

int SerialObject::printFile(const std::string& path)
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    qCritical() << "File Printing start.";
    m_atPrinting = true;
    resetJobTracking();

    Config* config = getConfigFile()->configFile();
    const bool meshOn = config->getAutoSwitch();
    CalibrationAlgorithm mesh;
    if (meshOn) {
        qDebug() << "isAutoCalibration";
        mesh.initCalibrationAlgorithm();
        mesh.initCalibrationArguement(5);
    }
    const bool resumeOn = config->getPowerOffResumePrintStatus();

    std::ifstream file;
    int total = 0;
    QString reason;
    if (!openJobFile(this, path, file, total, reason)) {
        // Nothing has been heated or sent: end the job as quit so the page
        // leaves its printing state.
        qDebug() << "Open gcode file failed: " << reason;
        m_atPrinting = false;
        m_printingQuit = false;
        m_printingPause = false;
        m_printingE = 0.0;
        emit printQuit();
        return 0;
    }

    // Heat up: only the nozzle is waited for.
    slo_printingPreHeating();
    bool quit = false;
    for (;;) {
        hostHeartCheckTemperature();
        if (m_printingQuit) {
            m_printSending = false;
            quit = true;
            break;
        }
        if (m_currentNozzleTemp.load() >= printNeedTemp() - 2.0)
            break;
        sleepMs(timings().printHeatPollMs);
    }

    int lineNumber = 0;
    if (!quit) {
        m_adjustNozzlePending = false;
        m_adjustPlatformPending = false;
        m_printSending = true;
        emit printStart();

        QTextCodec* codec = QTextCodec::codecForLocale();
        CalibrationAlgorithm* meshForLines = meshOn ? &mesh : nullptr;
        float lastSignalled = 0.0f;
        int zLines = 0;
        std::string raw;

        while (std::getline(file, raw)) {
            ++lineNumber;
            const QString line = codec ? codec->toUnicode(raw.data(), static_cast<int>(raw.size()))
                                       : QString::fromUtf8(raw.data(), static_cast<int>(raw.size()));

            if (resumeOn && m_poweroffResume) {
                int zOffset = 0;
                {
                    std::lock_guard<std::mutex> locker(m_adjustMutex);
                    zOffset = m_printingAdjust.zOffset;
                }
                if (!fastForwardLine(line, lineNumber, zLines, meshForLines, zOffset))
                    continue;
            }

            if (total > 0) {
                const float persent = static_cast<float>(lineNumber) / static_cast<float>(total);
                m_printingPersent = persent;
                if (persent > lastSignalled + 0.01f) {
                    emit sendPrintPersent(persent);
                    lastSignalled = persent;
                }
            }

            const LineVerdict verdict = preparePrintLine(line, meshForLines);
            bool checkAdjustments = true;
            switch (verdict) {
            case LineVerdict::Dropped:
                continue;
            case LineVerdict::NozzleTemp:
                serialSendCode(m_nozzleLineCmd);
                continue;
            case LineVerdict::PauseWait:
                emit readM25();
                while (!m_printingPause && !m_printingQuit)
                    sleepMs(timings().printM25PollMs);
                qDebug() << "run pause function";
                checkAdjustments = false;
                break;
            case LineVerdict::NotSent:
                break;
            case LineVerdict::NoCommand:
            case LineVerdict::Send: {
                const QString reply = verdict == LineVerdict::Send ? sendJobLine(m_gcodeSend) : QString();
                // A line held back by a quit hands nothing over.
                if (resumeOn && reply.size() <= 9 && !m_printingQuit) {
                    const int n = reply.section(QLatin1Char(' '), 1, 1).trimmed().toInt();
                    if (lineNumber > 40)
                        FILESNAMESPACE::ResumePrintConfigSaveFile()->setResumePrintNumber(n + lineNumber - 19);
                }
                break;
            }
            }

            if (checkAdjustments)
                sendQueuedAdjustments();
            if (m_printingPause)
                runPauseSequence();
            if (m_printingQuit) {
                m_printingPause = false;
                m_printSending = false;
                quit = true;
                break;
            }
        }
        if (!quit) {
            m_printSending = false;
            quit = m_printingQuit.load();
        }
    }

    file.close();
    if (m_emergencyStop.exchange(false)) {
        // The line in flight has been taken; nothing of the job follows.
        serialCheckCode(QStringLiteral("M112"));
        stopTolvaneHeating();
    }
    // The fan acts on arrival and takes no slot: it goes out even while a
    // quit lets every slot wait go.
    serialCheckCode(QStringLiteral("M107"));

    if (quit) {
        qDebug() << "File printQuit.";
        m_atPrinting = false;
        m_printingQuit = false;
        m_printingPause = false;
        m_printingE = 0.0;
        emit printQuit();
        return 0;
    }
    qDebug() << "File Printing Over." << " m_resumeSaveLine:" << m_resumeSaveLine.load()
             << " nowRow:" << lineNumber;
    m_atPrinting = false;
    return 1;
}

// ---- the line pipeline ----

SerialObject::LineVerdict SerialObject::preparePrintLine(const QString& line, CalibrationAlgorithm* mesh)
{
    m_fileLine = line;
    // A comment after the command goes; a line that is only a comment is
    // dropped whole.
    const QString command = gcodeline::withoutComment(line);
    if (command.size() != line.size() && command.trimmed().isEmpty())
        return LineVerdict::Dropped;
    if (command.contains(QLatin1String("M7")) || command.contains(QLatin1String("G161")) ||
        command.contains(QLatin1String("G162")))
        return LineVerdict::Dropped;
    if (command.contains(QLatin1String("M25")))
        return LineVerdict::PauseWait;
    // A slicer's "M141 S0" is a chamber target; this board would lower its probe.
    if (const QString own = boardcommands::boardOwnCommand(command); !own.isEmpty()) {
        if (!m_boardOwnSkipped.contains(own)) {
            m_boardOwnSkipped.insert(own);
            qWarning() << "serial/SerialObject" << "job line with the board's own" << own << "not sent:" << line;
        }
        return LineVerdict::Dropped;
    }

    m_gcodeSend = command.trimmed();
    QString& send = m_gcodeSend;

    PrintingAdjust adjust;
    {
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        adjust = m_printingAdjust;
    }

    const bool hasG = send.contains(QLatin1Char('G'));
    if (hasG && send.size() <= kMaxSentLine && !gcodeline::wordsInRange(send)) {
        qWarning() << "serial/SerialObject" << "preparePrintLine" << "number out of range, line not sent:" << send;
        return LineVerdict::NotSent;
    }
    if (hasG && send.size() <= kMaxSentLine && send.contains(QLatin1Char('F'))) {
        gcodeline::applySpeed(send, m_printingF, adjust.printSpeed);
        m_printingFGiven = m_printingFGiven || m_printingF > 0;
    }
    if (hasG && send.size() <= kMaxSentLine && send.contains(QLatin1Char('E')))
        followExtruder(send);
    const bool linearMove = hasG && gcodeline::isLinearMove(send);
    // Under G91 the words are distances: the Z offset and the mesh act on
    // absolute moves only.
    const bool relativeMove = m_jobModes.relativeMoves;
    if (linearMove && send.size() <= kMaxSentLine && send.contains(QLatin1Char('Z'))) {
        const double z = gcodeline::wordValue(send, QStringLiteral("Z")).toDouble();
        if (relativeMove) {
            m_printingZaxis += z;
        } else {
            m_printingZaxis = z;
            m_printingZGiven = true;
        }
    }
    if (mesh && linearMove && relativeMove && send.size() <= kMaxSentLine) {
        auto distance = [&send](const char* key) {
            return static_cast<float>(gcodeline::wordValue(send, QLatin1String(key)).toDouble());
        };
        mesh->followRelativeMove(distance("X"), distance("Y"), distance("Z"));
    }
    if (hasG && send.size() <= kMaxSentLine && gcodeline::commandWord(send) == QLatin1String("G92") &&
        send.contains(QLatin1Char('Z')))
        declareHeight(send, adjust.zOffset, mesh);

    if (adjust.zOffset != 0 && linearMove && !relativeMove) {
        const bool hadZ = send.contains(QLatin1Char('Z'));
        if (hadZ)
            qDebug() << send << " m_printingZaxis: " << m_printingZaxis
                     << " adjustOffset: " << adjust.zOffset / 100.0f + m_printingZaxis;
        // Without a Z of this job there is nothing to offset yet.
        gcodeline::applyZOffset(send, m_printingZaxis, adjust.zOffset, m_printingZGiven);
        if (hadZ)
            qDebug() << "m_gcodeSend: " << send;
    }

    if (send.contains(QLatin1String("M104")) && send.contains(QLatin1Char('S')) &&
        send.contains(QLatin1String("T0"))) {
        if (m_nozzleTempAdjusted)
            return LineVerdict::Dropped;
        int degrees = 0;
        if (!gcodeline::nozzleDegrees(gcodeline::wordValue(send, QStringLiteral("S")), degrees)) {
            qDebug() << "nozzle temperature is no number, not sent: " << send;
            return LineVerdict::Dropped;
        }
        {
            std::lock_guard<std::mutex> locker(m_adjustMutex);
            m_printingTemp = QString::number(degrees);
            c_printNeedTemp = degrees;
        }
        m_nozzleLineCmd = QStringLiteral("M104 S%1 T0").arg(degrees);
        qDebug() << send << "m_printingTemp" << degrees << "c_printNeedTemp" << degrees;
        return LineVerdict::NozzleTemp;
    }
    if (send.contains(QLatin1String("M18"))) {
        qDebug() << "printing can not send M18";
        return LineVerdict::Dropped;
    }
    if (send.contains(QLatin1String("M140")))
        return LineVerdict::Dropped;
    if (send.isEmpty() || send.size() > kMaxSentLine)
        return LineVerdict::NotSent;

    // Travel moves change layer as often as printing ones: both follow the
    // bed, and arcs end on it too.
    const bool arc = hasG && !linearMove && gcodeline::isMove(send);
    if (mesh && (linearMove || arc) && !relativeMove) {
        std::string in = send.toStdString();
        std::string out;
        if (linearMove)
            mesh->getCalibrationPoint(in, out);
        else
            mesh->getArcCalibrationPoint(in, out);
        send = QString::fromStdString(out);
    }
    if (!gcodeline::isCommandLine(send))
        return LineVerdict::NoCommand;
    gcodeline::followModes(send, m_jobModes);
    return LineVerdict::Send;
}

void SerialObject::declareHeight(QString& line, int zOffset, CalibrationAlgorithm* mesh)
{
    // The head stands at the job's height with the offset and the bed's
    // correction on top; the board counts its heights from what it is told
    // here, so it is told the same sum for the job's new height.
    const double z = gcodeline::wordValue(line, QStringLiteral("Z")).toDouble();
    const double offset = static_cast<float>(zOffset) / 100.0f;
    double declared = z + offset;
    if (mesh) {
        declared += mesh->currentCorrection();
        mesh->setCurrentZ(static_cast<float>(z + offset));
    }
    m_printingZaxis = z;
    m_printingZGiven = true;
    if (declared != z)
        gcodeline::replaceZ(line, declared);
}

void SerialObject::followExtruder(const QString& line)
{
    const double e = gcodeline::wordValue(line, QStringLiteral("E")).toDouble();
    // A relative move adds to the position; G92 and absolute moves set it.
    if (m_jobModes.relativeExtrusion && gcodeline::isMove(line))
        m_printingE += e;
    else
        m_printingE = e;
}

bool SerialObject::sendUntilTaken(const QString& command, bool pauseBetween, QString* reply)
{
    const JobSend jobSend;
    for (;;) {
        const QString answer = serialSendCode(command);
        if (reply)
            *reply = answer;
        if (!refusedBeforeWriting(answer))
            return true;
        // The command never reached the board: send it again unless the job
        // is being left.
        qDebug() << "command refused (" << answer << "), sending again: " << command;
        if (m_printingQuit)
            return false;
        if (pauseBetween && m_printingPause) {
            runPauseSequence();
            if (m_printingQuit)
                return false;
        }
        sleepMs(timings().printResendWaitMs);
        if (m_printingQuit)
            return false;
    }
}

QString SerialObject::sendJobLine(const QString& line)
{
    // A quit that came before the line went out: the line stays here.
    if (m_printingQuit)
        return QString();
    QString reply;
    if (sendUntilTaken(line, true, &reply)) {
        // What a pause restores: the last line the board took, and the modes
        // the board is in after it.
        m_ackModes = m_jobModes;
        m_ackLine = line;
        m_ackHead.follow(line, m_jobModes);
        m_ackE = m_printingE;
        m_ackF = m_printingF;
    }
    return reply;
}

void SerialObject::sendQueuedAdjustments()
{
    // The bed first, then the nozzle: the order in which the adjust dialog
    // gives them.
    const struct {
        std::atomic<bool>& pending;
        const QString& cmd;
        const char* label;
    } queued[] = {
        {m_adjustPlatformPending, m_adjustPlatformCmd, "adjust platform: "},
        {m_adjustNozzlePending, m_adjustNozzleCmd, "adjust nozzle: "},
    };
    for (const auto& q : queued) {
        if (!q.pending.exchange(false))
            continue;
        QString cmd;
        {
            std::lock_guard<std::mutex> locker(m_adjustMutex);
            cmd = q.cmd;
        }
        serialSendCode(cmd);
        qDebug() << q.label << cmd;
    }
}

// ---- power-loss fast-forward ----

bool SerialObject::fastForwardLine(const QString& line, int lineNumber, int& zLines,
                                   CalibrationAlgorithm* mesh, int zOffset)
{
    using gcodeline::wordValue;

    // Only the command part counts: a comment may hold any letter and number.
    const QString command = gcodeline::withoutComment(line).trimmed();

    // The resume line itself is the job's first line again: the head is
    // restored to where it starts, and the line draws its whole segment.
    int own = lineNumber;
    if (command.startsWith(QLatin1Char('N'))) {
        static const QRegularExpression separators(QStringLiteral("[ N]"));
        own = command.section(separators, 0, 0, QString::SectionSkipEmpty).trimmed().toInt();
    }
    if (own >= m_resumeSaveLine.load()) {
        restoreAtResumePoint(zLines, mesh, zOffset);
        return true;
    }

    const bool hasG = command.contains(QLatin1Char('G'));
    // Lines and arcs alike: each ends where its words say.
    const bool move = hasG && gcodeline::isMove(command);
    const bool usable = command.size() <= kMaxSentLine && gcodeline::wordsInRange(command);
    const QString word = gcodeline::commandWord(command);
    const bool setsPosition = word == QLatin1String("G92");

    if (move && usable && command.contains(QLatin1Char('F'))) {
        const double f = wordValue(command, QStringLiteral("F")).toDouble();
        if (f > 0) {
            m_printingF = f;
            m_printingFGiven = true;
        }
    }
    if ((move || setsPosition) && usable && command.contains(QLatin1Char('E')))
        followExtruder(command);
    if (usable) {
        m_fastForwardHead.follow(command, m_jobModes);
        gcodeline::followModes(command, m_jobModes);
    }

    if (command.contains(QLatin1String("M106")))
        serialSendCode(command);

    // The heater targets the skipped part sets; the last ones are heated to
    // at the resume point.
    const bool nozzleTarget = word == QLatin1String("M104") || word == QLatin1String("M109");
    const bool bedTarget = word == QLatin1String("M140") || word == QLatin1String("M190");
    if (nozzleTarget || bedTarget) {
        const QString key = command.contains(QLatin1Char('S')) ? QStringLiteral("S") : QStringLiteral("R");
        int degrees = 0;
        if (gcodeline::nozzleDegrees(wordValue(command, key), degrees))
            (nozzleTarget ? m_fastForwardNozzle : m_fastForwardBed) = degrees;
    }

    if (setsPosition && usable && command.contains(QLatin1Char('Z'))) {
        // The job's heights are counted from here on; the head stays.
        m_printingZaxis = wordValue(command, QStringLiteral("Z")).toDouble();
        m_printingZGiven = true;
        m_setZ = QStringLiteral("G1 Z") + fmt(m_printingZaxis);
        if (mesh)
            mesh->setCurrentZ(static_cast<float>(m_printingZaxis + zOffset / 100.0));
    }

    if (move && usable && m_jobModes.relativeMoves) {
        // Distances: the height and the bed's view of the head follow them
        // (X and Y with the head position above).
        auto distance = [&command](const char* key) {
            return wordValue(command, QLatin1String(key)).toDouble();
        };
        if (command.contains(QLatin1Char('Z'))) {
            m_printingZaxis += distance("Z");
            m_setZ = QStringLiteral("G1 Z") + fmt(m_printingZaxis);
        }
        if (mesh)
            mesh->followRelativeMove(static_cast<float>(distance("X")), static_cast<float>(distance("Y")),
                                     static_cast<float>(distance("Z")));
    } else if (move && usable) {
        const QString x = wordValue(command, QStringLiteral("X"));
        const QString y = wordValue(command, QStringLiteral("Y"));
        const QString z = wordValue(command, QStringLiteral("Z"));
        const bool hasZ = command.contains(QLatin1Char('Z'));
        if (hasZ) {
            m_printingZaxis = z.toDouble();
            m_printingZGiven = true;
            if (!z.isEmpty())
                m_setZ = QStringLiteral("G1 Z") + z;
            // Layers as the bed mesh counts them: each new height below 10 mm.
            if (m_printingZaxis < 10.0 && m_printingZaxis > m_fastForwardTopZ) {
                m_fastForwardTopZ = m_printingZaxis;
                ++zLines;
            }
        }
        if (mesh)
            mesh->followAbsoluteMove(!x.isEmpty(), x.toFloat(), !y.isEmpty(), y.toFloat(), hasZ,
                                     static_cast<float>(m_printingZaxis + zOffset / 100.0));
    }
    return false;
}

void SerialObject::restoreAtResumePoint(int zLines, CalibrationAlgorithm* mesh, int zOffset)
{
    using gcodeline::wordValue;

    if (mesh)
        mesh->setCurrentNumberOfLayer(zLines);
    m_resumeSaveLine = 0;
    m_poweroffResume = false;

    // Heat to the last targets the skipped part set, and wait for them.
    {
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        if (m_fastForwardNozzle >= 0 && !m_nozzleTempAdjusted) {
            m_printingTemp = QString::number(m_fastForwardNozzle);
            c_printNeedTemp = m_fastForwardNozzle;
        }
        if (m_fastForwardBed >= 0)
            m_platformTemp = QString::number(m_fastForwardBed);
    }
    slo_printingPreHeating();
    while (!m_printingQuit) {
        hostHeartCheckTemperature();
        if (reheatReady())
            break;
        sleepMs(timings().printReheatPollMs);
    }
    if (m_printingQuit)
        return;

    // The head returns to the job's height with the offset and the bed's
    // correction where it stands, as the job's own moves have them.
    const QString feed = restoreFeed(m_printingF);
    double z = wordValue(m_setZ, QStringLiteral("Z")).toDouble();
    if (!m_setZ.isEmpty()) {
        const double target =
            z + static_cast<float>(zOffset) / 100.0f + (mesh ? mesh->currentCorrection() : 0.0f);
        m_setZ = QStringLiteral("G1 Z") + fmt(target);
        z = target;
    }
    // X and Y where the skipped lines left the head.
    m_setX = m_fastForwardHead.known(0) ? QStringLiteral("G1 X") + m_fastForwardHead.text(0) + feed : QString();
    m_setY = m_fastForwardHead.known(1) ? QStringLiteral("G1 Y") + m_fastForwardHead.text(1) + feed : QString();
    if (!m_setZ.isEmpty())
        m_setZ += feed;
    m_setE = QStringLiteral("G92 E") + fmt(m_printingE);
    qDebug() << "X: " << m_setX << "Y: " << m_setY << "Z: " << m_setZ << "E: " << m_setE;

    // The board starts the restore in absolute modes (the page homed it with
    // G90). The moves stay absolute; the extruder works in the job's mode,
    // and the filament moves are the same in both: retract 3 mm before the
    // head comes down, then, at rest, give them back with 5 mm more.
    const gcodeline::Modes homed;
    gcodeline::Modes restoring;
    restoring.relativeExtrusion = m_jobModes.relativeExtrusion;
    for (const QString& cmd : gcodeline::modeCommands(homed, restoring))
        serialSendCode(cmd);
    if (restoring.relativeExtrusion) {
        serialSendCode(QStringLiteral("G1 E-3 F2000"));
    } else {
        serialSendCode(m_setE);
        serialSendCode(QStringLiteral("G1 E") + fmt(m_printingE - 3) + QStringLiteral(" F2000"));
    }
    serialSendCode(QStringLiteral("G92 Z") + fmt(z + 10));
    for (const QString* move : {&m_setX, &m_setY, &m_setZ}) {
        if (!move->isEmpty())
            serialSendCode(*move);
    }
    if (restoring.relativeExtrusion) {
        serialSendCode(QStringLiteral("G1 E8 F2000"));
    } else {
        serialSendCode(QStringLiteral("G1 E") + fmt(m_printingE + 5) + QStringLiteral(" F2000"));
        serialSendCode(m_setE);
    }
    // The prime's feed is not the job's: its next moves without an F of
    // their own run at the job's.
    if (!feed.isEmpty())
        serialSendCode(QStringLiteral("G1") + feed);
    for (const QString& cmd : gcodeline::modeCommands(restoring, m_jobModes))
        serialSendCode(cmd);
    m_ackModes = m_jobModes;
}

QString SerialObject::restoreFeed(double feed) const
{
    // A restore move without a known feed rate keeps the board's own: "F0"
    // would stall it.
    return m_printingFGiven && feed > 0 ? QStringLiteral(" F") + fmt(feed) : QString();
}

// ---- pause and resume ----

void SerialObject::runPauseSequence()
{
    using gcodeline::wordValue;
    // Target changes go to the board at once from here until the job goes on.
    struct InPause {
        std::atomic<bool>& flag;
        explicit InPause(std::atomic<bool>& f) : flag(f) { flag = true; }
        ~InPause() { flag = false; }
    } inPause(m_inPauseSequence);
    try {
        qDebug() << " m_printingPause ";
        const QString reply = serialCheckCode(QStringLiteral("M114"));
        const QByteArray bytes = toLocal8(reply);
        std::string xText, yText, zText;
        pickStrEndStr(bytes.constData(), "X:", " ", xText);
        pickStrEndStr(bytes.constData(), "Y:", " ", yText);
        pickStrEndStr(bytes.constData(), "Z:", " ", zText);

        bool zOk = false;
        float h = QString::fromStdString(zText).trimmed().toFloat(&zOk);
        if (!zOk) {
            // No usable height in the reply: the height the job last gave.
            h = static_cast<float>(m_printingZaxis);
            qDebug() << "no Z in the position reply, taking the tracked height" << h;
        }

        const int a = reply.lastIndexOf(QLatin1Char('A'));
        if (a >= 0) {
            const QString eText = reply.mid(a + 2).section(QLatin1Char(' '), 0, 0).trimmed();
            qDebug() << "E pause at: " << eText.toDouble();
        }

        // The recorded restore commands: where the lines the board took leave
        // the head, else the board's position (which is where the head is
        // now, on its way through the queued moves; only an axis no line of
        // the job has given). A value that neither gives is not restored.
        const gcodeline::Modes modes = m_ackModes;
        const double lastE = m_ackE;
        const QString feed = restoreFeed(m_ackF);
        auto restoreMove = [&](QChar key, const QString& fromReply) {
            const int axis = key.toLatin1() - 'X';
            QString value = m_ackHead.text(axis);
            if (value.isEmpty())
                value = fromReply.trimmed();
            return value.isEmpty() ? QString() : QStringLiteral("G1 ") + key + value + feed;
        };
        // What the retract takes the resume gives back before the next job
        // line: in absolute extrusion the retracted position is declared and
        // primed back to the job's own, in relative extrusion 3 mm go back.
        // The restore moves are absolute; the job's modes return before the
        // prime.
        const gcodeline::Modes parked;
        m_restoreModes = gcodeline::modeCommands(parked, modes);
        if (modes.relativeExtrusion) {
            m_setE.clear();
            m_primeE = QStringLiteral("G1 E3 F2000");
        } else {
            m_setE = QStringLiteral("G92 E") + fmt(lastE - 3);
            m_primeE = QStringLiteral("G1 E") + fmt(lastE) + QStringLiteral(" F2000");
        }
        // The prime's feed is not the job's: its next moves without an F of
        // their own run at the job's again.
        m_primeFeed = feed.isEmpty() ? QString() : QStringLiteral("G1") + feed;
        m_setX = restoreMove(QLatin1Char('X'), QString::fromStdString(xText));
        m_setY = restoreMove(QLatin1Char('Y'), QString::fromStdString(yText));
        m_setZ = restoreMove(QLatin1Char('Z'), fmt(h));
        qDebug() << "record m_setX :" << m_setX;
        qDebug() << "record m_setY :" << m_setY;
        qDebug() << "record m_setZ :" << m_setZ;
        qDebug() << "record m_setE :" << m_setE << m_primeE << m_restoreModes;

        // Retract and lift must reach the board before the head parks; the
        // lift and the page's park are absolute moves.
        const QString retract = modes.relativeExtrusion
                                    ? QStringLiteral("G1 E-3 F2000")
                                    : QStringLiteral("G1 E") + fmt(lastE - 3) + QStringLiteral(" F2000");
        if (!sendUntilTaken(retract, false))
            return;
        if (modes.relativeMoves && !sendUntilTaken(QStringLiteral("G90"), false))
            return;
        if (!sendUntilTaken(QStringLiteral("G1 Z") + fmt(static_cast<float>(h + 3.0f)), false))
            return;
        m_getIntoPause = true;
        qDebug() << "printing pause";

        // A quit ends the wait as well: a silent board never reports rest.
        while (!m_printingQuit && isMoving())
            sleepMs(timings().printMotionWaitMs);
        if (m_printingQuit) {
            qDebug() << "serial/SerialObject" << "runPauseSequence" << "quit while waiting for rest";
            return;
        }

        // The page shows the pause only once the heaters are off.
        if (!sendUntilTaken(QStringLiteral("M104 S0 T0"), false) ||
            !sendUntilTaken(QStringLiteral("M140 S0"), false))
            return;
        emit printPause();

        while (m_printingPause) {
            if (m_printingQuit) {
                qDebug() << "serial/SerialObject" << "runPauseSequence" << "quit while paused";
                break;
            }
            sleepMs(timings().printPausePollMs);
        }
        if (m_printingQuit)
            return;

        slo_printingPreHeating();
        for (;;) {
            if (m_printingQuit)
                return;
            hostHeartCheckTemperature();
            if (reheatReady())
                break;
            if (m_printingQuit)
                return;
            sleepMs(timings().printReheatPollMs);
        }

        qDebug() << "Print Resume";
        slo_setXYZAFromPause();
        // The page enables Pause on this signal: a new pause may follow at once.
        emit printResume();
    } catch (...) {
        qDebug() << "error: printing at pause";
    }
}

bool SerialObject::reheatReady()
{
    QString printingTemp;
    QString platform;
    double need = 0.0;
    {
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        printingTemp = m_printingTemp;
        platform = m_platformTemp;
        need = c_printNeedTemp;
    }
    const int nozzle = m_currentNozzleTemp.load();
    const bool nozzleReady = printingTemp.toDouble() > need ? nozzle >= printingTemp.toInt() - 2
                                                            : nozzle >= need - 2.0;
    const int bedTarget = platform.toInt();
    const bool bedReady = bedTarget <= 0 || m_currentBedTemp.load() >= bedTarget - 2;
    return nozzleReady && bedReady;
}

void SerialObject::slo_printingPreHeating()
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    QString printingTemp;
    QString platform;
    double need = 0.0;
    {
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        printingTemp = m_printingTemp;
        platform = m_platformTemp;
        need = c_printNeedTemp;
    }
    // The higher of the two nozzle targets wins.
    if (printingTemp.toDouble() < need)
        serialSendCode(QStringLiteral("M104 S") + fmt(need) + QStringLiteral(" T0"));
    else
        serialSendCode(QStringLiteral("M104 S") + printingTemp + QStringLiteral(" T0"));
    serialSendCode(QStringLiteral("M140 S") + platform);
    qDebug() << QStringLiteral("M140 S%1").arg(platform);
}

void SerialObject::slo_setXYZAFromPause()
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    const struct {
        const char* label;
        const QString* cmd;
    } restore[] = {
        {"return x from serialObject: ", &m_setX},
        {"return y from serialObject: ", &m_setY},
        {"return z from serialObject: ", &m_setZ},
    };
    for (const auto& r : restore) {
        qDebug() << r.label << *r.cmd;
        if (!r.cmd->isEmpty())
            serialSendCode(*r.cmd);
    }
    for (const QString& mode : m_restoreModes)
        serialSendCode(mode);
    qDebug() << "reset A from serialObject:" << m_setE << m_primeE;
    for (const QString* e : {&m_setE, &m_primeE, &m_primeFeed}) {
        if (!e->isEmpty())
            serialSendCode(*e);
    }
}

// ---- measuring job files ----

int SerialObject::seekNumOfRowsOfFile(std::ifstream& file, Header* header)
{
    if (header) {
        file.clear();
        file.seekg(static_cast<std::streamoff>(header->gcodeStart()));
    }
    const int lines = countLines(file);
    qDebug() << "File lines: " << lines;
    return lines;
}

int SerialObject::getPrintFileTotalLine(QString path)
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    const std::string name = toLocal8(path).toStdString();
    std::ifstream file(name, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        if (isHeaderPrefixedJobFile(name))
            qDebug() << "file failed open";
        return 0;
    }
    if (!isHeaderPrefixedJobFile(name))
        return seekNumOfRowsOfFile(file, nullptr);
    Header header;
    if (!header.read(file))
        return 0;
    return seekNumOfRowsOfFile(file, &header);
}

QString SerialObject::pickXYZEF_fromCode(QString line, QString key)
{
    return gcodeline::wordValue(line, key);
}

// ---- print control ----

void SerialObject::slo_printingPause()
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    m_printingPause = true;
}

void SerialObject::slo_printingContinue()
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    m_printingPause = false;
}

void SerialObject::slo_printingQuit()
{
    qCritical() << "printingQuit";
    m_printingQuit = true;
}

void SerialObject::slo_printingEmergencyStop()
{
    qCritical() << "printingEmergencyStop";
    m_emergencyStop = true;
    m_printingQuit = true;
}

void SerialObject::clearJobRequests()
{
    m_printingPause = false;
    m_printingQuit = false;
    m_emergencyStop = false;
}

void SerialObject::slo_printCtlInit()
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    m_printingPersent = 0.0f;
    m_printingPause = false;
    m_printingQuit = false;
    m_emergencyStop = false;
    m_printSending = false;
    m_returnHome = false;
    m_nozzleTempAdjusted = false;
}

void SerialObject::setReturnHome()
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    m_returnHome = true;
}

void SerialObject::slo_setGetIntoPause()
{
    m_getIntoPause = true;
}

void SerialObject::slo_resetGetIntoPause()
{
    m_getIntoPause = false;
}

bool SerialObject::isPrinterPrinting() const
{
    return m_printerPrinting.load();
}

bool SerialObject::isAtPrinting() const
{
    return m_atPrinting.load();
}

bool SerialObject::isThePrintingQuit() const
{
    return m_printingQuit.load();
}

bool SerialObject::isThePrintingPause() const
{
    return m_getIntoPause.load();
}

bool SerialObject::isPrintingPause() const
{
    return m_getIntoPause.load();
}

float SerialObject::printingPersent() const
{
    return m_printingPersent.load();
}

void SerialObject::setInitPrintingPersent()
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    m_printingPersent = 0.0f;
}

void SerialObject::setPoweroffResumePrint(int line)
{
    m_resumeSaveLine = line - 10;
    m_poweroffResume = true;
    qDebug() << "serial/SerialObject" << "setPoweroffResumePrint" << "m_resumeSaveLine=" << m_resumeSaveLine.load();
}

void SerialObject::setPoweroffCancelPrint()
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    m_poweroffResume = false;
    m_resumeSaveLine = 0;
}

void SerialObject::getPrintingAdjust(PrintingAdjust& out)
{
    qCritical() << "serial/SerialObject" << "getPrintingAdjust";
    std::lock_guard<std::mutex> locker(m_adjustMutex);
    out = m_printingAdjust;
}

void SerialObject::setPrintingAdjust(PrintingAdjust value)
{
    qCritical() << "serial/SerialObject" << "setPrintingAdjust";
    std::lock_guard<std::mutex> locker(m_adjustMutex);
    m_printingAdjust = value;
}

void SerialObject::printingAdjustNozzleTemp(int temp)
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    const QString cmd = QStringLiteral("M104 S%1 T0").arg(temp);
    {
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        c_printNeedTemp = temp;
        m_printingTemp = QString::number(temp);
        m_adjustNozzleCmd = cmd;
    }
    m_nozzleTempAdjusted = true;
    sendOrQueueAdjustment(cmd, m_adjustNozzlePending);
}

void SerialObject::sendOrQueueAdjustment(const QString& cmd, std::atomic<bool>& pending)
{
    if (m_printSending) {
        // While paused or reheating the streamer waits for the new target:
        // the board must get it now. While printing the streamer sends it
        // between two job lines.
        if (m_printingPause || m_inPauseSequence) {
            serialSendCode(cmd);
            qDebug() << "pause" << cmd;
        } else {
            pending = true;
            qDebug() << "printing" << cmd;
        }
    } else {
        serialSendCode(cmd);
        qDebug() << "ready" << cmd;
    }
}

void SerialObject::printingAdjustPlatformTemp(int temp)
{
    qDebug() << "serial/SerialObject" << __func__ << __LINE__;
    const QString cmd = QStringLiteral("M140 S%1").arg(temp);
    {
        std::lock_guard<std::mutex> locker(m_adjustMutex);
        m_platformTemp = QString::number(temp);
        m_adjustPlatformCmd = cmd;
    }
    sendOrQueueAdjustment(cmd, m_adjustPlatformPending);
}
