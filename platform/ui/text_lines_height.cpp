#include "platform/ui/text_lines_height.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

namespace {

// A line's height as the box lays it out. Thai is drawn in a fallback font whose lines
// are taller than the box's own font says, so a line with Thai marks above and below
// is measured.
int lineHeight(const QPlainTextEdit& edit)
{
    QTextLayout layout(QStringLiteral("Ag \u0E1B\u0E39\u0E48 \u0E1F\u0E49\u0E33"), edit.font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return qMax(edit.fontMetrics().lineSpacing(), qCeil(line.height()));
}

void fitHeight(QPlainTextEdit& edit, int lines)
{
    const QMargins margins = edit.contentsMargins();
    const int margin = qCeil(edit.document()->documentMargin());
    edit.setFixedHeight(lines * lineHeight(edit) + 2 * margin + margins.top() + margins.bottom() +
                        2 * edit.frameWidth());
}

// Fits the box again whenever its font or style changes.
class LinesKeeper : public QObject {
public:
    LinesKeeper(QPlainTextEdit& edit, int lines) : QObject(&edit), m_edit(edit), m_lines(lines) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_edit && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
            fitHeight(m_edit, m_lines);
        return false;
    }

private:
    QPlainTextEdit& m_edit;
    int m_lines;
};

}  // namespace

void ShowTextLines(QPlainTextEdit& edit, int lines)
{
    fitHeight(edit, lines);
    edit.installEventFilter(new LinesKeeper(edit, lines));
}
