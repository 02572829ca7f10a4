#pragma once
// The one "Info" window of the financing area: shows an explanation page shipped with the program
// (the data folder's "popups/"), stays on top and usable beside the calculators' modal windows.
#include <QDialog>
#include <QString>
#include <QUrl>

class QAction;
class QMenuBar;
class QTextBrowser;

namespace px {

class TFHTML : public QDialog {
    Q_OBJECT
public:
    explicit TFHTML(QWidget* parent = nullptr);
    // Shows the page; a name that is not one of the shipped pages shows a short notice instead.
    void Navigate(const QString& page);
    QString Seite() const { return m_seite; }

    QMenuBar* MainMenu1 = nullptr;
    QAction* Schlieen1 = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;

private:
    void linkClicked(const QUrl& url);
    QString m_seite;
};

// The folder of the shipped explanation pages.
QString InfoSeitenOrdner();
// The shipped page a name or link stands for ("TILGUNG.HTML", "HTML\Popups\TILGUNG.HTML", a
// file link into the folder); empty for anything else.
QString InfoSeite(const QString& nameOrLink);

// Shows the page in the one information window (created when there is none) and brings it to the
// front. Callers pass the page's name as the calculators know it.
void ShowHtmlInfo(const QString& address);
// The open information window, or nullptr.
TFHTML* HtmlInfoFenster();
// Closes it (callers whose view changes); the next ShowHtmlInfo makes a new one.
void CloseHtmlInfo();

} // namespace px
