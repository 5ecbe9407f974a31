#include "UpdateManager/tarmembers.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

const size_t kBlock = 512;
const int kMaxLinkHops = 40;

// Components of a relative path, "" and "." dropped.
std::vector<std::string> components(const std::string& path)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            out.push_back(part);
        start = end + 1;
    }
    return out;
}

std::string join(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

// Walks `path` from `base` through the symbolic links of the archive met so
// far; false when the walk leaves the top directory or loops.
bool resolveInside(std::vector<std::string> base, const std::string& path,
                   const std::map<std::string, std::string>& links, std::vector<std::string>* result = nullptr)
{
    std::vector<std::string> pending = components(path);
    std::reverse(pending.begin(), pending.end());
    int hops = 0;
    while (!pending.empty()) {
        const std::string part = pending.back();
        pending.pop_back();
        if (part == "..") {
            if (base.empty())
                return false;
            base.pop_back();
            continue;
        }
        base.push_back(part);
        const auto link = links.find(join(base));
        if (link == links.end())
            continue;
        if (++hops > kMaxLinkHops || link->second.empty() || link->second[0] == '/')
            return false;
        base.pop_back();
        std::vector<std::string> target = components(link->second);
        for (auto it = target.rbegin(); it != target.rend(); ++it)
            pending.push_back(*it);
    }
    if (result)
        *result = base;
    return true;
}

// A "." component after the leading "./" ones: tar then acts on the folder
// the name ends in, not on a member of it.
bool hasInnerDot(const std::string& name)
{
    size_t start = 0;
    while (name.compare(start, 2, "./") == 0)
        start += 2;
    const std::string rest = "/" + name.substr(start) + "/";
    return rest != "/./" && rest.find("/./") != std::string::npos;
}

bool hasDotDot(const std::string& name)
{
    for (const std::string& part : components(name)) {
        if (part == "..")
            return true;
    }
    return false;
}

std::string field(const char* block, size_t offset, size_t length)
{
    return std::string(block + offset, strnlen(block + offset, length));
}

bool blank(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A number field read as GNU tar reads it: base-256 when the first byte is
// 0x80; otherwise one leading NUL at most and then blanks skipped, octal
// digits, and the number ends at the field's end, a NUL or a blank. False
// for the forms where readers part ways: tar's old base-64 forms ("+" and
// "-"), negative or oversized base-256, a field of blanks alone, and any
// character after the end of the number (tar reads the number before it
// alone; a header such as "\0\0" or " \0" followed by digits is 0 to tar).
bool numberField(const char* block, size_t offset, size_t length, unsigned long long& value)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(block + offset);
    value = 0;
    if (p[0] & 0x80) {  // base-256
        for (size_t i = 1; i < length; ++i) {
            if (value >> 56 != 0)
                return false;
            value = (value << 8) | p[i];
        }
        return p[0] == 0x80;
    }
    size_t i = p[0] == '\0' ? 1 : 0;
    while (i < length && blank(p[i]))
        ++i;
    if (i == length)
        return false;
    for (; i < length && p[i] >= '0' && p[i] <= '7'; ++i)
        value = value * 8 + (p[i] - '0');
    for (; i < length; ++i) {
        if (p[i] != '\0' && !blank(p[i]))
            return false;
    }
    return true;
}

// The header's checksum field against the sum of its bytes, the field
// counted as blanks; tar accepts the sum of unsigned or of signed bytes.
bool checksumMatches(const char* block)
{
    unsigned long long stored = 0;
    if (!numberField(block, 148, 8, stored))
        return false;
    long long unsignedSum = 0, signedSum = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        const bool inField = i >= 148 && i < 156;
        unsignedSum += inField ? ' ' : static_cast<unsigned char>(block[i]);
        signedSum += inField ? ' ' : static_cast<signed char>(block[i]);
    }
    return (long long)stored == unsignedSum || (long long)stored == signedSum;
}

// The records of one pax extended header that tar obeys for where a member
// lands and how much data follows it.
struct PaxRecords {
    bool hasPath = false;
    bool hasLinkpath = false;
    bool hasSize = false;
    std::string path;
    std::string linkpath;
    unsigned long long size = 0;
};

// A decimal number as tar reads the size record: digits only.
bool decimal(const std::string& text, unsigned long long& value)
{
    if (text.empty() || text.size() > 18)
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned long long>(c - '0');
    }
    return true;
}

// pax records "<len> key=value\n". False (with the reason) for a record the
// check cannot read as tar does, or one that moves a member in ways it does
// not follow (the GNU sparse records rename and resize members).
bool readPax(const std::string& data, PaxRecords& records, std::string& reason)
{
    size_t pos = 0;
    while (pos < data.size()) {
        size_t digits = pos;
        while (digits < data.size() && data[digits] >= '0' && data[digits] <= '9')
            ++digits;
        unsigned long long len = 0;
        if (digits == pos || digits >= data.size() || data[digits] != ' '
            || !decimal(data.substr(pos, digits - pos), len) || len > data.size() - pos
            || pos + len <= digits + 1 || data[pos + len - 1] != '\n') {
            reason = "malformed pax record";
            return false;
        }
        const std::string record = data.substr(digits + 1, pos + len - digits - 2);
        const size_t eq = record.find('=');
        if (eq == std::string::npos) {
            reason = "malformed pax record";
            return false;
        }
        const std::string key = record.substr(0, eq);
        const std::string value = record.substr(eq + 1);
        // tar takes a key or value only up to its first NUL.
        if (key.find('\0') != std::string::npos || value.find('\0') != std::string::npos) {
            reason = "pax record \"" + key.substr(0, key.find('\0')) + "\" with a NUL byte";
            return false;
        }
        if (key == "path") {
            records.hasPath = true;
            records.path = value;
        } else if (key == "linkpath") {
            records.hasLinkpath = true;
            records.linkpath = value;
        } else if (key == "size") {
            if (!decimal(value, records.size)) {
                reason = "pax size record \"" + value + "\" tar does not read";
                return false;
            }
            records.hasSize = true;
        } else if (key.compare(0, 11, "GNU.sparse.") == 0) {
            reason = "pax record \"" + key + "\"";
            return false;
        }
        pos += len;
    }
    return true;
}

class GzReader {
public:
    explicit GzReader(const std::string& path) : file(::gzopen(path.c_str(), "rb")) {}
    ~GzReader()
    {
        if (file)
            ::gzclose(file);
    }
    bool open() const { return file != nullptr; }
    bool read(char* out, size_t n)
    {
        size_t got = 0;
        while (got < n) {
            const int r = ::gzread(file, out + got, unsigned(n - got));
            if (r <= 0)
                return false;
            got += size_t(r);
        }
        return true;
    }
    bool readData(unsigned long long size, std::string* keep)
    {
        const unsigned long long padded = (size + kBlock - 1) / kBlock * kBlock;
        char block[kBlock];
        for (unsigned long long done = 0; done < padded; done += kBlock) {
            if (!read(block, kBlock))
                return false;
            if (keep && done < size)
                keep->append(block, size_t(std::min<unsigned long long>(kBlock, size - done)));
        }
        return true;
    }

private:
    gzFile file;
};

}  // namespace

bool symbolicLinksStayInside(const std::map<std::string, std::string>& links, std::string& reason)
{
    for (const auto& link : links) {
        std::vector<std::string> place = components(link.first);
        place.pop_back();
        if (link.second.empty() || link.second[0] == '/' || !resolveInside(place, link.second, links)) {
            reason = "symbolic link \"" + link.first + "\" -> \"" + link.second + "\" leads out of the directory";
            return false;
        }
    }
    return true;
}

bool tarMembersStayInside(const std::string& archivePath, std::string& reason)
{
    GzReader in(archivePath);
    if (!in.open()) {
        reason = "cannot open " + archivePath;
        return false;
    }
    std::map<std::string, std::string> links;  // symbolic links so far: path -> target
    std::set<std::string> folders;              // directories the archive made so far, by landing
    std::string longName, longLink;
    PaxRecords pax;
    char block[kBlock];
    for (;;) {
        if (!in.read(block, kBlock)) {
            reason = "archive ends inside a member";
            return false;
        }
        if (std::all_of(block, block + kBlock, [](char c) { return c == '\0'; })) {
            // A link made later can change where an earlier one leads:
            // every link of the finished tree again, each from its own place.
            return symbolicLinksStayInside(links, reason);  // end of archive
        }
        if (!checksumMatches(block)) {
            reason = "header with a bad checksum";
            return false;
        }
        unsigned long long size = 0;
        if (!numberField(block, 124, 12, size)) {
            reason = "bad size field";
            return false;
        }
        const char type = block[156];
        // Global records change every later member as tar reads them; no
        // package needs them.
        if (type == 'g') {
            reason = "pax global header";
            return false;
        }
        if (type == 'L' || type == 'K' || type == 'x') {
            std::string data;
            if (size > 1024 * 1024 || !in.readData(size, &data)) {
                reason = "bad extended header";
                return false;
            }
            if (type == 'L') {
                longName = data.c_str();
            } else if (type == 'K') {
                longLink = data.c_str();
            } else {
                // Like tar, only the last extended header before a member counts.
                pax = PaxRecords();
                if (!readPax(data, pax, reason))
                    return false;
            }
            continue;
        }
        // The data that follows is as long as tar takes it to be.
        if (pax.hasSize)
            size = pax.size;

        std::string name = field(block, 0, 100);
        std::string linkName = field(block, 157, 100);
        if (std::memcmp(block + 257, "ustar", 5) == 0) {
            const std::string prefix = field(block, 345, 155);
            if (!prefix.empty() && std::memcmp(block + 257, "ustar\0", 6) == 0)
                name = prefix + "/" + name;
        }
        if (!longName.empty())
            name = longName;
        if (pax.hasPath)
            name = pax.path;
        if (!longLink.empty())
            linkName = longLink;
        if (pax.hasLinkpath)
            linkName = pax.linkpath;
        longName.clear();
        longLink.clear();
        pax = PaxRecords();

        if (name.empty() || name[0] == '/' || hasDotDot(name) || hasInnerDot(name)) {
            reason = "member name \"" + name + "\" leaves the directory";
            return false;
        }
        // Every member is judged where it really lands: its parent folder
        // resolved through the links the archive made before it.
        std::vector<std::string> parent = components(name);
        if (parent.empty()) {  // the top folder itself, "./"
            if (type != '5' || size != 0) {
                reason = "member \"" + name + "\" takes the place of the directory";
                return false;
            }
            continue;
        }
        const std::string last = parent.back();
        parent.pop_back();
        std::vector<std::string> realParent;
        if (!resolveInside({}, join(parent), links, &realParent) ||
            (type != '1' && type != '2' && !resolveInside(realParent, last, links))) {
            reason = "member \"" + name + "\" is written through a link out of the directory";
            return false;
        }
        std::vector<std::string> realName = realParent;
        realName.push_back(last);
        const std::string landing = join(realName);
        // What tar leaves where a link stands already depends on its order of
        // work (links with ".." are made last, in place of a placeholder
        // whose inode may be reused); no package needs it.
        if (links.count(landing) != 0) {
            reason = "member \"" + name + "\" takes the place of a link made earlier";
            return false;
        }
        // tar cannot put anything but a directory where it made one (it
        // fails on a full one and swaps an empty one): no package needs it.
        if (type != '5' && folders.count(landing) != 0) {
            reason = "member \"" + name + "\" takes the place of a directory made earlier";
            return false;
        }
        for (size_t depth = 1; depth <= realParent.size(); ++depth)
            folders.insert(join(std::vector<std::string>(realParent.begin(), realParent.begin() + long(depth))));
        if (type == '5')
            folders.insert(landing);
        if ((type == '1' || type == '2' || type == '5') && size != 0) {
            reason = "member \"" + name + "\" carries data it should not";
            return false;
        }
        std::string symlinkTarget;
        bool isSymlink = false;
        switch (type) {
        case '0':
        case '\0':
        case '7':
        case '5':
            break;
        case '1': {
            // The member it names, found as tar finds it: through the links of
            // its folder, the last part not followed. A hard link to a
            // symbolic link is that symbolic link again, read from here.
            std::vector<std::string> targetParent = components(linkName);
            std::vector<std::string> realTarget;
            if (linkName.empty() || linkName[0] == '/' || hasDotDot(linkName) || targetParent.empty() ||
                !(targetParent.pop_back(), resolveInside({}, join(targetParent), links, &realTarget))) {
                reason = "hard link \"" + name + "\" names \"" + linkName + "\" outside the directory";
                return false;
            }
            realTarget.push_back(components(linkName).back());
            const auto named = links.find(join(realTarget));
            if (named != links.end()) {
                isSymlink = true;
                symlinkTarget = named->second;
                if (!resolveInside(realParent, symlinkTarget, links)) {
                    reason = "hard link \"" + name + "\" to a link that leads out of the directory from its place";
                    return false;
                }
            }
            break;
        }
        case '2':
            if (linkName.empty() || linkName[0] == '/' || !resolveInside(realParent, linkName, links)) {
                reason = "symbolic link \"" + name + "\" points to \"" + linkName + "\" outside the directory";
                return false;
            }
            isSymlink = true;
            symlinkTarget = linkName;
            break;
        default:
            reason = "member \"" + name + "\" is no regular file, directory or link";
            return false;
        }
        // A link that another member replaces is kept in the model: tar may
        // fail to replace it (a directory over a link, a hard link to a
        // missing member), and with the link kept every later member is
        // judged through it as well.
        if (isSymlink)
            links[landing] = symlinkTarget;
        if (!in.readData(size, nullptr)) {
            reason = "archive ends inside a member";
            return false;
        }
    }
}
