/*
 * Helpers for text, numbers, times, file reading and colours that keep no state between calls.
 * Numbers are written through Printf, and decimal marks, thousands marks and month names come from
 * the localisation manager, so its instance must exist before those formatters run. Most text
 * helpers work on bytes; TrimText and PasswordValid count code points.
 */
#include "system/Utils.h"

#include "kengine/FileUtils.h"
#include "kengine/Log.h"
#include "kengine/MessageBox.h"
#include "system/LocalizationMgr.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
// The attribute lets the compiler check the arguments against the format. It sits on a separate
// declaration because GCC does not accept it in this position on a definition.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Printf(const char* format, ...)
{
    char small[64];
    va_list ap;
    va_start(ap, format);
    int needed = std::vsnprintf(small, sizeof(small), format, ap);
    va_end(ap);
    if (needed < 0)
        return std::string();
    // The returned length leaves out the terminator, so up to 63 characters fit in the small
    // buffer. A text of 64 takes the second pass, with one extra byte for the terminator that is
    // cut off again afterwards.
    if (static_cast<std::size_t>(needed) < sizeof(small))
        return std::string(small, static_cast<std::size_t>(needed));
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    // The first pass used up the argument list, so it has to be started anew.
    va_start(ap, format);
    std::vsnprintf(&out[0], out.size(), format, ap);
    va_end(ap);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

std::string LocalizeDecimals(std::string text)
{
    // Text without a point returns before the lookup, so whole numbers need no localisation
    // manager.
    if (text.find('.') == std::string::npos)
        return text;
    Utils::ReplaceSubstring(text, ".", CLocalizationMgr::GetInstance()->Localize("##IDS_NUMBER_DECIMAL##"));
    return text;
}

const int kSecondsPerDay = 86400;
} // namespace

std::string Utils::ToString(int value)
{
    return Printf("%d", value);
}

// The result is at least six characters wide, padded on the left: 1.5 with one decimal gives three
// spaces and "1.5". Negative decimals count as 0, and the point is not localised.
std::string Utils::ToString(float value, int decimals)
{
    return Printf("%6.*f", std::max(decimals, 0), static_cast<double>(value));
}

// Exact and case-sensitive: "TRUE", "yes" and null all give false.
bool Utils::StringToBool(const char* text)
{
    return text != nullptr && (std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0);
}

std::string Utils::ToUpper(const std::string& text)
{
    std::string out(text);
    // Works byte by byte. The cast to unsigned char is required, because std::toupper is undefined
    // for negative values, which bytes above 127 can be where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Utils::ToLower(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

unsigned Utils::GetUnicodeValue(char c)
{
    return static_cast<unsigned char>(c);
}

unsigned Utils::GetUnicodeValue(const char* text)
{
    if (text == nullptr)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    if (*p < 128)
        return *p;
    unsigned value = 0;
    for (; *p != 0; ++p)
        value = (value << 6) | (*p & 0x3Fu);
    return value;
}

// Gives the number of bytes after the lead, not the full length: 0xE2 has the high nibble 0xE and
// gives 2. Plain ASCII also gives 1, so CompactString asks only for bytes above 128.
int Utils::GetUTF8CharLength(char lead)
{
    unsigned nibble = static_cast<unsigned char>(lead) >> 4;
    if (nibble == 0xE)
        return 2;
    if (nibble == 0xF)
        return 3;
    return 1;
}

std::string Utils::FormatNumber(float value)
{
    return LocalizeDecimals(Printf("%.2f", static_cast<double>(value)));
}

std::string Utils::FormatNumber(int value, bool compact)
{
    // Thousands are cut and millions rounded to two decimals: 1999 gives "1K" and 1234567 gives
    // "1.23m". Negative values fall through to the plain form.
    if (compact)
    {
        std::string text;
        if (value > 999999)
            text = Printf("%.2fm", (value / 1000000) + (value % 1000000) / 1000000.0);
        else if (value > 999)
            text = Printf("%dK", value / 1000);
        else
            text = Printf("%d", value);
        return LocalizeDecimals(text);
    }

    std::string digits = Printf("%d", value);
    // Skips the minus sign, so that it does not count as a digit when the groups are formed.
    std::size_t first = digits[0] == '-' ? 1 : 0;
    if (digits.size() - first <= 3)
        return digits;
    std::string mark = CLocalizationMgr::GetInstance()->Localize("##IDS_NUMBER_MIL##");
    std::string out = digits.substr(0, first);
    std::size_t count = digits.size() - first;
    for (std::size_t i = 0; i < count; ++i)
    {
        // A mark goes in wherever a multiple of three digits remains. For 1234567 that is before
        // the digits at 1 and 4, giving 1, 234 and 567.
        if (i > 0 && (count - i) % 3 == 0)
            out += mark;
        out += digits[first + i];
    }
    return out;
}

// Writes at most maxParts units, largest first. smallestUnit is 0 for seconds, 1 for minutes and 2
// for hours; days ignore it. With three parts, 86405 gives "1d 5s" when zero units are skipped and
// "1d 0h 0m" when they are not. The result can be empty, as for 30 seconds with minutes as the
// smallest unit.
std::string Utils::FormatTime(int seconds, bool skipZeroUnits, int maxParts, int smallestUnit)
{
    const int days = seconds / kSecondsPerDay;
    const int hours = (seconds % kSecondsPerDay) / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int secs = seconds % 60;

    std::string out;
    int parts = 0;
    bool forced = false;
    auto write = [&](int n, const char* unit)
    {
        if (parts > 0)
            out += ' ';
        out += FormatNumber(n, true);
        out += unit;
        ++parts;
        // Once a unit is written, the smaller ones follow even at zero, unless zeros are to be
        // skipped. Leading zero units are left out in both modes.
        forced = !skipZeroUnits;
    };

    if (days >= 1 && maxParts >= 1)
        write(days, "d");
    if ((forced || hours > 0) && parts < maxParts && smallestUnit <= 2)
        write(hours, "h");
    if ((forced || minutes > 0) && parts < maxParts && smallestUnit <= 1)
        write(minutes, "m");
    // Seconds are written even at zero when there is room, so a time of 0 gives "0s" and not an
    // empty text.
    if (parts < maxParts && smallestUnit == 0)
        write(secs, "s");
    return out;
}

std::string Utils::TimeToDateString(int unixTime)
{
    // The caller has shifted the time to the player's hour already (as for TimeToHourString):
    // the device's zone is not applied a second time.
    std::time_t t = unixTime;
    std::tm day{};
    if (gmtime_r(&t, &day) == nullptr)
        return std::string();
    // tm_mon counts from 0, while the text keys count from 1: January reads "##IDS_MONTH_1##".
    return Printf("%d ", day.tm_mday) +
           CLocalizationMgr::GetInstance()->Localize(Printf("##IDS_MONTH_%d##", day.tm_mon + 1));
}

std::string Utils::TimeToHourString(int seconds)
{
    // A negative time still names a time of day.
    int inDay = ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    // Seconds are dropped, not rounded. A time of -60 has become 86340 above and gives "23:59".
    return Printf("%02d:%02d", inDay / 3600, (inDay % 3600) / 60);
}

// The UTC midnight that starts the day of a time from 0 up: 100000 - 13600 = 86400.
int Utils::GetZeroUTCHour(int unixTime)
{
    return unixTime - unixTime % kSecondsPerDay;
}

// Appends to out without clearing it and returns the number of pieces added. Empty pieces are
// dropped: "a,,b" gives "a" and "b". Text without the separator adds nothing and returns 0, so the
// caller has to handle that case itself.
int Utils::StrSplit(const std::string& separator, const std::string& text, std::vector<std::string>& out)
{
    if (separator.empty())
        return 0;
    int appended = 0;
    std::size_t start = 0;
    for (std::size_t pos = text.find(separator); pos != std::string::npos; pos = text.find(separator, start))
    {
        if (pos > start)
        {
            out.push_back(text.substr(start, pos - start));
            ++appended;
        }
        start = pos + separator.size();
    }
    if (appended > 0 && start < text.size())
    {
        out.push_back(text.substr(start));
        ++appended;
    }
    return appended;
}

// Splits at the nearest of several tokens and keeps the tokens as pieces: "a+b" with "+" gives
// "a", "+" and "b" and returns 3. When no token occurs, the whole text is appended but 0 is
// returned.
int Utils::StrSplitWithTokens(const std::vector<std::string>& tokens, const std::string& text,
                              std::vector<std::string>& out)
{
    int appended = 0;
    std::size_t start = 0;
    for (;;)
    {
        std::size_t best = std::string::npos;
        const std::string* token = nullptr;
        for (const std::string& candidate : tokens)
        {
            if (candidate.empty())
                continue; // would never move forward
            std::size_t pos = text.find(candidate, start);
            // The strict comparison lets the earlier token win a tie, so a token that begins with
            // another one must stand before it in the list.
            if (pos < best)
            {
                best = pos;
                token = &candidate;
            }
        }
        if (token == nullptr)
            break;
        if (best > start)
        {
            out.push_back(text.substr(start, best - start));
            ++appended;
        }
        out.push_back(*token);
        ++appended;
        start = best + token->size();
    }
    if (appended == 0)
    {
        out.push_back(text);
        return 0;
    }
    if (start < text.size())
    {
        out.push_back(text.substr(start));
        ++appended;
    }
    return appended;
}

bool Utils::ParseInt(const std::string& text, int& out)
{
    if (text.empty() || text.size() > 16)
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old error would otherwise count
    // against this text.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // The end test requires the whole text to be a number, so "12a" fails. The range test refuses
    // values such as 2147483648, which fit long long but not int. On failure out keeps its value.
    if (errno != 0 || end != begin + text.size() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

std::vector<std::string> Utils::SplitString(const std::string& text, char separator)
{
    // As std::getline reads it: every piece up to a separator, and the rest when it is not empty.
    std::vector<std::string> out;
    // Unlike StrSplit, empty pieces in the middle are kept: "a,,b," gives "a", an empty piece and
    // "b".
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
        {
            out.emplace_back(text, start);
            break;
        }
        out.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return out;
}

// SplitString undoes this except for an empty last part, which it does not return.
std::string Utils::JoinStrings(const std::vector<std::string>& parts, char separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            out += separator;
        out += parts[i];
    }
    return out;
}

void Utils::ReplaceSubstring(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again and the loop ends.
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

std::string Utils::TrimText(const std::string& text, unsigned maxLength)
{
    // Counted and cut in code points: a cut never splits a character. A text that is not valid
    // UTF-8 has its broken sequences replaced first, so the result always is.
    std::string valid;
    const std::string* source = &text;
    if (!utf8::is_valid(text.begin(), text.end()))
    {
        utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
        source = &valid;
    }
    const long long length = static_cast<long long>(utf8::distance(source->begin(), source->end()));
    if (length <= static_cast<long long>(maxLength))
        return *source;
    // Below 3 the ellipsis alone remains.
    const unsigned keep = maxLength > 3 ? maxLength - 3 : 0;
    // The ellipsis counts towards the limit: twelve characters with a limit of 10 keep seven and
    // the three dots. keep is below the text's length here, so the advance stays inside it.
    auto end = source->begin();
    utf8::advance(end, keep, source->end());
    return std::string(source->begin(), end) + "...";
}

std::string Utils::CompactString(const std::string& text, unsigned maxChars)
{
    if (text.size() <= maxChars)
        return text;
    // maxChars counts characters, and the byte limit grows by the following bytes of each longer
    // one. For "éab" and 2 the limit goes from 2 to 3, which keeps "éa".
    std::size_t limit = maxChars;
    for (std::size_t pos = 0; pos < limit && pos < text.size(); ++pos)
    {
        unsigned byte = static_cast<unsigned char>(text[pos]);
        kengine::Log("char [%d] = %d", static_cast<int>(pos), static_cast<int>(byte));
        if (byte > 128)
        {
            std::size_t follow = static_cast<std::size_t>(GetUTF8CharLength(text[pos]));
            limit += follow;
            pos += follow;
        }
    }
    // A sequence cut off at the end of the text can push the limit past its size.
    return text.substr(0, std::min(limit, text.size()));
}

bool Utils::PasswordValid(const std::string& text)
{
    // Seven characters or more, counted in code points like every text limit.
    return CountCodePoints(text) > 6;
}

// The presence of '@' separates logins from email addresses, so no text passes both this and
// EmailValid.
bool Utils::LoginValid(const std::string& text)
{
    return text.find('@') == std::string::npos;
}

bool Utils::EmailValid(const std::string& text)
{
    return !text.empty() && text.find('@') != std::string::npos;
}

bool Utils::ReadFileContents(const std::string& path, std::string& out)
{
    if (kengine::FileUtils::getInstance()->getFileData(path, "r", out))
        return true;
    // The failure is shown in a message box as well as returned, so callers need not report it
    // again.
    std::string message = "Error al leer el fichero " + path;
    kengine::MessageBox(message.c_str(), "Error de lectura");
    return false;
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
float Utils::Round(float value)
{
    return std::floor(value + 0.5f);
}

// The square of the value, not a power of two: 5 gives 25. The product is formed in long long
// because overflow in int is undefined.
int Utils::Pow2(int value)
{
    return static_cast<int>(static_cast<long long>(value) * value);
}

// If min is greater than max, max wins, here and in the int version.
float Utils::Clamp(float value, float min, float max)
{
    return std::min(std::max(value, min), max);
}

int Utils::Clamp(int value, int min, int max)
{
    return std::min(std::max(value, min), max);
}

// Fractions round up: from 0 to 10 at 0.25 gives 3. t is not limited, so values outside 0 to 1
// extrapolate.
int Utils::LinearIntepolate(int a, int b, float t)
{
    return static_cast<int>(std::ceil(static_cast<float>(b) * t + static_cast<float>(a) * (1.0f - t)));
}

// Expects t from 0 to 1; beyond that a channel can leave 0 to 255 and the cast wraps it.
RgbColor Utils::InterpolateColors(const RgbColor& colour1, const RgbColor& colour2, float t)
{
    return {static_cast<unsigned char>(LinearIntepolate(colour1.r, colour2.r, t)),
            static_cast<unsigned char>(LinearIntepolate(colour1.g, colour2.g, t)),
            static_cast<unsigned char>(LinearIntepolate(colour1.b, colour2.b, t))};
}

RgbColor Utils::HsvToRgb(const HsvColor& hsv)
{
    if (hsv.s == 0)
        return {hsv.v, hsv.v, hsv.v};
    // The hue circle of 256 steps is cut into six regions of 43, and the remainder is stretched to
    // 0 to 252. Hue 64 at full saturation and value gives region 1, remainder 126 and the colour
    // 129, 255, 0.
    const int region = hsv.h / 43;
    const int remainder = (hsv.h - region * 43) * 6;
    const auto p = static_cast<unsigned char>((hsv.v * (255 - hsv.s)) >> 8);
    const auto q = static_cast<unsigned char>((hsv.v * (255 - ((hsv.s * remainder) >> 8))) >> 8);
    const auto t = static_cast<unsigned char>((hsv.v * (255 - ((hsv.s * (255 - remainder)) >> 8))) >> 8);
    switch (region)
    {
    case 0:
        return {hsv.v, t, p};
    case 1:
        return {q, hsv.v, p};
    case 2:
        return {p, hsv.v, t};
    case 3:
        return {p, q, hsv.v};
    case 4:
        return {t, p, hsv.v};
    default:
        return {hsv.v, p, q};
    }
}

HsvColor Utils::RgbToHsv(const RgbColor& rgb)
{
    const int maxC = std::max({rgb.r, rgb.g, rgb.b});
    const int minC = std::min({rgb.r, rgb.g, rgb.b});
    HsvColor hsv{0, 0, static_cast<unsigned char>(maxC)};
    if (maxC == 0)
        return hsv;
    const int delta = maxC - minC;
    hsv.s = static_cast<unsigned char>(255 * delta / maxC);
    // Saturation is 0 only for greys, where delta is 0 too, so returning here keeps the divisions
    // below from dividing by zero.
    if (hsv.s == 0)
        return hsv;
    int hue;
    // Red, green and blue sit at 0, 85 and 171, and the other two channels shift the hue by up to
    // 43 either way. For 255, 0, 128 the hue is -21, stored as 235.
    if (maxC == rgb.r)
        hue = 43 * (rgb.g - rgb.b) / delta;
    else if (maxC == rgb.g)
        hue = 85 + 43 * (rgb.b - rgb.r) / delta;
    else
        hue = 171 + 43 * (rgb.r - rgb.g) / delta;
    // A negative red-sector hue wraps round the circle.
    hsv.h = static_cast<unsigned char>(hue & 0xFF);
    return hsv;
}
