/*
 * Runs a file or folder chooser for a path edit and tints the edit while it has the focus.
 * DateiWahlAnfuegen hangs an action on the edit; triggering it expands the edit's text, hands it
 * to DateiWaehlen as the starting point and writes the shortened choice back. The action and the
 * focus filter both belong to the edit, so callers have nothing to delete.
 */
#include "shell/security/uDateiWahl.h"

#include "controls/inputs/FocusColors.h"
#include "base/ProgramPaths.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStyle>

namespace px::shell {

namespace {

class FokusFarbe : public QObject {
public:
    FokusFarbe(QLineEdit* edit, const QColor& colour) : QObject(edit)
    {
        m_colors.SetFocusColor(edit, colour);
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The filter is installed on the edit alone, so watched is that widget and the cast holds.
        auto* w = static_cast<QWidget*>(watched);
        if (e->type() == QEvent::FocusIn)
            m_colors.Enter(w);
        else if (e->type() == QEvent::FocusOut)
            m_colors.Leave(w);
        // False passes the event on; the edit still needs it for its cursor and selection.
        return false;
    }

private:
    controls::TFocusColors m_colors;
};

} // namespace

QString DateiWaehlen(QWidget* parent, const TDateiWahl& wahl, const QString& start)
{
    QFileDialog dlg(parent, wahl.titel);
    dlg.setObjectName(QStringLiteral("DateiWahl"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    const QFileInfo at(start);
    // A pattern such as "*.pxb" names no file: the dialog starts in its folder.
    const bool muster = at.fileName().contains(QLatin1Char('*')) || at.fileName().contains(QLatin1Char('?'));
    switch (wahl.art) {
    case TDateiWahlArt::Ordner:
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        // An existing folder opens itself, while any other path opens the folder above it.
        dlg.setDirectory(at.isDir() ? at.absoluteFilePath() : at.absolutePath());
        break;
    case TDateiWahlArt::Speichern:
        // The callers ask about replacing an existing file themselves.
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        [[fallthrough]];
    case TDateiWahlArt::Oeffnen:
        // Speichern falls through to here and must keep AnyFile, which admits names that do not
        // exist yet.
        if (wahl.art == TDateiWahlArt::Oeffnen)
            dlg.setFileMode(QFileDialog::ExistingFile);
        if (!wahl.filter.isEmpty())
            dlg.setNameFilter(wahl.filter);
        if (!wahl.endung.isEmpty())
            dlg.setDefaultSuffix(wahl.endung);
        dlg.setDirectory(at.absolutePath());
        if (!start.isEmpty() && !muster)
            dlg.selectFile(at.fileName());
        break;
    }
    if (dlg.exec() != QDialog::Accepted)
        return {};
    return dlg.selectedFiles().value(0);
}

QAction* DateiWahlAnfuegen(QLineEdit* edit, const TDateiWahl& wahl)
{
    QAction* a = edit->addAction(edit->style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    // The name is read once, so the edit needs its object name before this call.
    a->setObjectName(edit->objectName() + QStringLiteral("Wahl"));
    a->setToolTip(wahl.titel);
    // wahl is captured by value because the caller's struct may be gone by the time of the click.
    QObject::connect(a, &QAction::triggered, edit, [edit, wahl] {
        const QString text = edit->text().trimmed();
        const QString chosen = DateiWaehlen(edit->window(), wahl, wahl.exportDatei ? ExportDateiPfad(text) : ExpandDokumentePfad(text));
        if (chosen.isEmpty())
            return;
        if (wahl.exportDatei)
            SaveExportPfad(chosen);
        edit->setText(CompressDokumentePfad(chosen));
    });
    return a;
}

void FokusFarbeAnfuegen(QLineEdit* edit, const QColor& colour)
{
    new FokusFarbe(edit, colour);
}

} // namespace px::shell
