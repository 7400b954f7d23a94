#include "platform/ui/text_lines_height.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtMath>

namespace {

void fitHeight(QPlainTextEdit& edit, int lines)
{
    const QMargins margins = edit.contentsMargins();
    const int margin = qCeil(edit.document()->documentMargin());
    edit.setFixedHeight(lines * edit.fontMetrics().lineSpacing() + 2 * margin + margins.top() + margins.bottom() +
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
