#ifndef UI_JOBFILE_H
#define UI_JOBFILE_H

#include <QByteArray>
#include <QString>

// Reading job files without any widget: the kind of a file, its header, the
// check the print page runs before anything heats, and the thumbnail bytes.
namespace jobfile {

// The text after the last "." of the file name (the last "/"-separated part
// of the path), trimmed; empty when the name has no ".".
QString suffix(const QString& path);
// A header-prefixed job file for the pages: the suffix is exactly "gx".
bool isGxFile(const QString& path);

// Build volume of the machine in millimetres, from "235 X 235 X 250".
struct BuildVolume {
    int x = 0;
    int y = 0;
    int z = 0;
};
BuildVolume buildVolume();

// What the check found in one job file.
struct CheckResult {
    bool accepted = false;      // the file may be printed (given fileValid)
    bool isGx = false;          // suffix "gx"
    bool headerComplete = false;  // a "gx" file with all 60 header bytes
    bool scanned = false;       // the scan for job values ran (completeness passed)
    bool fileValid = true;      // no size line names the second extruder
    int timeUsed = 0;           // header: estimated print time, s
    int materialUsed = 0;       // header: filament length, mm
    int layerHeight = 0;        // header: layer height, um
    int speed = 0;              // header: print speed, mm/s
    int nozzleTemp = 0;         // first "M104" (or "M109 S") of the job, 0..260
    int platformTemp = 0;       // first "M140" (or "M190 S") of the job, 0..110
    int linesRead = 0;          // lines the scan read
};

// The job-file check. Reads a bounded part of the file: the header, a first
// line, the last 256 bytes and at most 501 lines of at most 4096 bytes each.
CheckResult checkJobFile(const QString& path);

// Limits of the scan.
constexpr int kScanLineLimit = 501;
constexpr int kScanLineBytes = 4096;

// The temperature of an "M104", "M109", "M140" or "M190" line: the S word after the keyword
// (comment cut off), rounded to the nearest degree; 0 when it is no number.
int temperatureValue(const QString& line, const QString& keyword);

// The size rule of an "M118" or "M603" line against the build volume.
enum class SizeVerdict { NotSizeLine, Passed, Failed };
// secondExtruder is set when a size line names "T1".
SizeVerdict sizeRule(const QString& line, bool& secondExtruder);

// The bytes of the thumbnail shown for a "gx" file (the second image when
// there is one, else the first); empty when the header is short or the range
// is empty, outside the file or larger than kMaxThumbnailBytes.
QByteArray thumbnailBytes(const QString& path);
constexpr qint64 kMaxThumbnailBytes = 4 * 1024 * 1024;

}  // namespace jobfile

#endif
