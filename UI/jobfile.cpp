#include "UI/jobfile.h"

#include "UI/header.h"
#include "serial/GcodeLine.h"
#include "serial/JobHeader.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstring>

namespace jobfile {

namespace {

const char* const kJobfileTrace = "UI/buildprint";
const int kFirstLineBytes = 99;
const qint64 kTailBytes = 256;
// What the scan may read in all: its line limit times the line cap. A file
// that spends it (lines far beyond the cap) ends the scan like the line limit.
const qint64 kScanByteBudget = qint64(kScanLineLimit) * kScanLineBytes;

int toInt(std::uint32_t value)
{
    return static_cast<int>(std::min<std::uint32_t>(value, INT_MAX));
}

// Lines of a job file from the current position: a line feed ends a line and
// a carriage return before it is dropped. A line longer than the cap keeps its
// first kScanLineBytes bytes; the rest is read past, up to the byte budget.
class LineReader
{
public:
    LineReader(QFile& file, qint64 budget) : m_file(file), m_left(budget) {}

    // False at the end of the data or once the budget is spent.
    bool next(QByteArray& line)
    {
        if (m_left <= 0)
            return false;
        char buffer[kScanLineBytes + 1];
        const qint64 n = m_file.readLine(buffer, std::min<qint64>(sizeof buffer, m_left + 1));
        if (n <= 0)
            return false;
        m_left -= n;
        line = QByteArray(buffer, static_cast<int>(n));
        if (line.endsWith('\n')) {
            line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            return true;
        }
        // Longer than the cap: skip to the line feed, a block at a time.
        char block[64 * 1024];
        while (m_left > 0) {
            const qint64 got = m_file.read(block, std::min<qint64>(sizeof block, m_left));
            if (got <= 0)
                break;
            const void* lineFeed = std::memchr(block, '\n', static_cast<std::size_t>(got));
            if (lineFeed) {
                const qint64 used = static_cast<const char*>(lineFeed) - block + 1;
                m_left -= used;
                m_file.seek(m_file.pos() - (got - used));
                break;
            }
            m_left -= got;
        }
        return true;
    }

    bool budgetSpent() const { return m_left <= 0; }

private:
    QFile& m_file;
    qint64 m_left;
};

double numberOrZero(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// The keyword of a target line: `setKeyword` ("M104", "M140") anywhere in
// the line, else `waitKeyword` ("M109", "M190": set and wait) in the line's
// command part with an S value of its own. A wait without S ("M109 R170",
// "M190") waits on a target set elsewhere, and a wait commented out
// (";M190 S70") sets nothing: neither is a target line. Empty for no target line.
QString targetKeyword(const QString& line, const QString& setKeyword, const QString& waitKeyword)
{
    if (line.contains(setKeyword))
        return setKeyword;
    const QString command = gcodeline::withoutComment(line);
    const int at = command.indexOf(waitKeyword);
    if (at < 0 || gcodeline::wordValue(command.mid(at), QStringLiteral("S")).isEmpty())
        return QString();
    return waitKeyword;
}

}  // namespace

QString suffix(const QString& path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).trimmed();
}

bool isGxFile(const QString& path)
{
    return suffix(path) == QLatin1String("gx");
}

BuildVolume buildVolume()
{
    const QStringList parts = QStringLiteral("235 X 235 X 250").split(QLatin1Char('X'));
    BuildVolume v;
    v.x = parts.value(0).trimmed().toInt();
    v.y = parts.value(1).trimmed().toInt();
    v.z = parts.value(2).trimmed().toInt();
    return v;
}

int temperatureValue(const QString& line, const QString& keyword)
{
    const int at = line.indexOf(keyword);
    if (at < 0)
        return 0;
    QString command = line.mid(at);
    const int comment = command.indexOf(QLatin1Char(';'));
    if (comment >= 0)
        command.truncate(comment);
    int degrees = 0;
    if (!gcodeline::nozzleDegrees(gcodeline::wordValue(command, QStringLiteral("S")), degrees))
        return 0;
    return degrees;
}

SizeVerdict sizeRule(const QString& line, bool& secondExtruder)
{
    const BuildVolume volume = buildVolume();
    if (line.contains(QLatin1String("M118"))) {
        if (line.contains(QLatin1String("T1")))
            secondExtruder = true;
        const QString extents = line.mid(line.indexOf(QLatin1String("M118")));
        static const QRegularExpression atX(QStringLiteral("[ X]"));
        static const QRegularExpression atY(QStringLiteral("[ Y]"));
        static const QRegularExpression atZ(QStringLiteral("[ Z]"));
        const double x = numberOrZero(extents.split(atX, Qt::SkipEmptyParts).value(1));
        const double y = numberOrZero(extents.split(atY, Qt::SkipEmptyParts).value(2));
        const double z = numberOrZero(extents.split(atZ, Qt::SkipEmptyParts).value(3));
        qDebug() << kJobfileTrace << "M118" << x << y << z;
        return x <= volume.x && y <= volume.y && z <= volume.z ? SizeVerdict::Passed : SizeVerdict::Failed;
    }
    if (line.contains(QLatin1String("M603"))) {
        if (line.contains(QLatin1String("T1")))
            secondExtruder = true;
        auto field = [&line](const char* keyword) {
            const QString part = line.split(QLatin1String(keyword), Qt::SkipEmptyParts).value(1);
            return numberOrZero(part.section(QLatin1Char(' '), 0, 0));
        };
        const double minX = field(" MINX");
        const double maxX = field(" MAXX");
        const double minY = field(" MINY");
        const double maxY = field(" MAXY");
        const double z = field(" Z");
        qDebug() << kJobfileTrace << "M603" << minX << maxX << minY << maxY << z;
        const bool fits = minX >= 0 && maxX <= volume.x && minY >= 0 && maxY <= volume.y && z <= volume.z;
        return fits ? SizeVerdict::Passed : SizeVerdict::Failed;
    }
    return SizeVerdict::NotSizeLine;
}

CheckResult checkJobFile(const QString& path)
{
    CheckResult r;
    r.isGx = isGxFile(path);
    // Where the G-code begins follows the streamer's rule, so the check and
    // the stream read the same lines.
    const bool headerPrefixed = r.isGx || isHeaderPrefixedJobFile(path.toLocal8Bit().toStdString());

    // A file that cannot be opened reads as an empty one.
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    const qint64 size = opened ? file.size() : 0;

    bool headerComplete = false;
    qint64 gcodeStart = 0;
    if (headerPrefixed && opened) {
        Header header;
        headerComplete = file.read(reinterpret_cast<char*>(header.bytes), Header::kSize) == Header::kSize;
        if (headerComplete) {
            gcodeStart = header.gcodeStart();
            if (r.isGx) {
                r.headerComplete = true;
                r.timeUsed = toInt(header.timeUsed());
                r.materialUsed = toInt(header.materialUsed());
                r.layerHeight = header.layerHeight();
                r.speed = header.speed();
            }
        }
    }
    qDebug() << kJobfileTrace << "getPrintFileParam" << path << "gx" << r.isGx << "timeUsed" << r.timeUsed
             << "materialUsed" << r.materialUsed;

    QByteArray firstLine;
    if (headerPrefixed) {
        if (headerComplete && gcodeStart > size) {
            qDebug() << kJobfileTrace << "getPrintFileParam" << "G-code offset past the end:" << gcodeStart << size;
            return r;
        }
        if (!headerComplete && !r.isGx)
            return r;  // the streamer has no G-code to start from either
        if (headerComplete && file.seek(gcodeStart)) {
            char buffer[kFirstLineBytes + 1];
            const qint64 n = file.readLine(buffer, sizeof buffer);
            if (n > 0)
                firstLine = QByteArray(buffer, static_cast<int>(n));
        }
    } else if (opened) {
        char buffer[kFirstLineBytes + 1];
        const qint64 n = file.readLine(buffer, sizeof buffer);
        if (n > 0)
            firstLine = QByteArray(buffer, static_cast<int>(n));
    }

    // A file from the desktop slicer must have arrived whole.
    if (firstLine.contains("generated by kxslicer")) {
        file.seek(std::max<qint64>(0, size - kTailBytes));
        const QByteArray tail = file.read(kTailBytes);
        if (!tail.contains("end gcode")) {
            qDebug() << kJobfileTrace << "getPrintFileParam" << "slicer file without its end";
            return r;
        }
    }

    r.scanned = true;
    if (opened)
        file.seek(headerComplete ? gcodeStart : 0);
    LineReader reader(file, kScanByteBudget);
    QByteArray raw;
    if (r.isGx && !headerComplete) {
        // Too short for a header: the first two line-feed chunks are taken as
        // header and image.
        reader.next(raw);
        reader.next(raw);
    }

    bool nozzleFound = false;
    bool bedFound = false;
    bool sizePassed = false;
    while (opened && reader.next(raw)) {
        ++r.linesRead;
        const QString line = QString::fromLatin1(raw);
        const QString nozzleKeyword =
            nozzleFound ? QString() : targetKeyword(line, QStringLiteral("M104"), QStringLiteral("M109"));
        if (!nozzleKeyword.isEmpty()) {
            if (line.contains(QLatin1String("T1")))
                continue;
            r.nozzleTemp = std::clamp(temperatureValue(line, nozzleKeyword), 0, 260);
            nozzleFound = true;
            qDebug() << kJobfileTrace << "m_buildFileNozzleTemp" << r.nozzleTemp;
        }
        const QString bedKeyword =
            bedFound ? QString() : targetKeyword(line, QStringLiteral("M140"), QStringLiteral("M190"));
        if (!bedKeyword.isEmpty()) {
            r.platformTemp = std::clamp(temperatureValue(line, bedKeyword), 0, 110);
            bedFound = true;
            qDebug() << kJobfileTrace << "m_buildFilePlatformTemp" << r.platformTemp;
        }
        if (!sizePassed) {
            bool secondExtruder = false;
            const SizeVerdict verdict = sizeRule(line, secondExtruder);
            if (secondExtruder)
                r.fileValid = false;
            if (verdict == SizeVerdict::Failed) {
                qDebug() << kJobfileTrace << "readNum" << r.linesRead << "size beyond the build volume";
                return r;
            }
            sizePassed = verdict == SizeVerdict::Passed;
        }
        if (nozzleFound && sizePassed) {
            r.accepted = true;
            qDebug() << kJobfileTrace << "readNum" << r.linesRead;
            return r;
        }
        if (r.linesRead >= kScanLineLimit) {
            r.accepted = nozzleFound;
            qDebug() << kJobfileTrace << "readNum" << r.linesRead;
            return r;
        }
    }
    r.accepted = reader.budgetSpent() ? nozzleFound : r.linesRead > 0;
    qDebug() << kJobfileTrace << "readNum" << r.linesRead;
    return r;
}

QByteArray thumbnailBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    Header header;
    if (file.read(reinterpret_cast<char*>(header.bytes), Header::kSize) != Header::kSize)
        return QByteArray();
    const std::uint32_t end = header.gcodeStart();
    const std::uint32_t start =
        header.thumbnail2Start() != end ? header.thumbnail2Start() : header.thumbnail1Start();
    const qint64 length = static_cast<std::int32_t>(end - start);
    const qint64 size = file.size();
    if (length <= 0 || length >= size || length > kMaxThumbnailBytes || qint64(start) + length > size)
        return QByteArray();
    if (!file.seek(start))
        return QByteArray();
    return file.read(length);
}

}  // namespace jobfile
