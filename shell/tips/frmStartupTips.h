#pragma once
// The window "Tipp des Tages" and the full view of a tutor tip.
#include "shell/tips/uStartupTips.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace px::shell {

class TFormStartupTips : public QDialog {
    Q_OBJECT
public:
    // tippsDatei: the tips file; its pictures lie in the folder "TipBilder" beside it.
    explicit TFormStartupTips(const QString& tippsDatei, std::shared_ptr<TTippUmgebung> umgebung = {}, QWidget* parent = nullptr);

    TStartupTips& Logik() { return m_logik; }
    // Prepares the tip of the day; false when no tip fits (nothing to show).
    bool BereiteStartupTipsVor();
    // Prepares the full view of a tip; false when there is no tip with this ID.
    bool BereiteTutorTipVor(int id);
    void btnNextClick();
    // Shows a row of the tip list and counts it as shown.
    void LadeTDTTip(int zeile);
    // Scrolls by a wheel delta, keeping the remainder; returns the pixels scrolled.
    int MausRad(int delta);

    QString Titel() const { return m_titel; }
    QString Untertitel() const { return m_untertitel; }
    QString InfoHtml() const;
    QPushButton* BtnNext() const { return m_next; }
    QCheckBox* CbStartupTipsZeigen() const { return m_cbStartup; }
    QCheckBox* CbTutorTipsZeigen() const { return m_cbTutor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetHeader(const QString& titel, const QString& untertitel);
    void ShowRandomTip();

    TStartupTips m_logik;
    QString m_bilderOrdner;
    QList<int> m_startKandidaten;
    QString m_titel, m_untertitel;
    int m_radRest = 0;
    QLabel* m_header = nullptr;
    QTextBrowser* m_info = nullptr;
    QCheckBox* m_cbStartup = nullptr;
    QCheckBox* m_cbTutor = nullptr;
    QPushButton* m_next = nullptr;
};

// The tip of the day (the menu command forces it; at start it follows "ShowStartupTips").
void ShowStartupTips(TFormStartupTips& fenster, bool force);
// The full view of one tutor tip.
void ShowTutorTip(TFormStartupTips& fenster, int id);

// The name of the page being shown, by which tutor tips are found: the page history's name of the
// page last registered unless another source is set (an empty one restores the history).
void SetAktuelleSeitenName(std::function<QString()> name);
QString AktuelleSeitenName();
// Registers the main window's tip actions: the tip of the day, the full view of a tutor tip and the
// tutor check, whose find goes to the main window's hint window. The window is made on first use.
void InstallTipActions(QWidget* hauptfenster);
void RemoveTipActions();
// Closing the database closes the window: its shown counts belong to that file, and the next file
// reads its own when the window is made again.
void CloseTipWindow();

} // namespace px::shell
