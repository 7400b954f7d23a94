#pragma once
// Numbers as the rowset gives them: rounded half away from zero at a number of decimals,
// and written with the C locale's '.' whatever the user's locale is.

#include <QString>
#include <QStringView>

namespace zoledb {

// Rounds half away from zero at the given decimals (negative: to tens, hundreds, ...).
// The value is first taken at 15 significant digits, so a value such as 2.675, stored
// in binary as 2.67499999..., rounds as written: 2.68. The program's one rounding rule:
// XRound and the amount helpers call it.
double roundHalfAway(double value, int decimals);
// "%.*f" (C locale) of the rounded value; negative zero is written as zero.
QString fixedText(double value, int decimals);

// The same text in a buffer of its own, for the many amounts a report writes: nothing is
// allocated.
class FixedText {
public:
    FixedText(double value, int decimals);
    QStringView view() const { return QStringView(m_text + m_begin, m_end - m_begin); }
    operator QStringView() const { return view(); }

private:
    // Room for the longest double at the most decimals.
    static constexpr int kRoom = 400;
    char16_t m_text[kRoom];
    int m_begin = 0;
    int m_end = 0;
};

}  // namespace zoledb
