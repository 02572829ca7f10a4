#pragma once
// The editor of one search-word value (TFrameKeywordEdit, with an operator for the search), the
// search-word frame of a document (TFrameKeywords), and the type editor (TFormNeueDokumentArt with
// TFormNeuesKeyword).
#include "documents/types/uKeywordDaten.h"

#include "shell/global/uPXForm.h"

#include <QDialog>
#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace px::documents {

class TFrameKeywordEdit : public QFrame {
    Q_OBJECT
public:
    explicit TFrameKeywordEdit(QWidget* parent = nullptr);
    void SetKeyword(int keywordId);
    int KeywordID() const { return m_id; }
    int Datentyp() const { return m_typ; }
    void SetOperatorSichtbar(bool an);
    bool OperatorSichtbar() const;
    QString GetWertText() const;
    void SetWertText(const QString& text);
    double GetDatum() const;
    void SetDatum(double datum);
    double GetZahl() const;
    void SetZahl(double zahl);
    // 0 gleich, 1 kleiner, 2 größer, 3 leer, 4 ungleich, 5 enthält (texts only).
    int GetOperator() const;
    void FillOperatoren();

    QLabel* lblKeyword = nullptr;
    QLineEdit* dfWert = nullptr;
    QLineEdit* dfDatum = nullptr; // "DD.MM.YYYY"
    QFrame* pnlOperator = nullptr;
    QComboBox* cmbOperator = nullptr;

private:
    int m_id = 0, m_typ = datentyp::Text;
};

class TFrameKeywords : public QFrame {
    Q_OBJECT
public:
    explicit TFrameKeywords(QWidget* parent = nullptr);
    void SetEditMode(bool an);
    void SetDokument(int id);
    void SetDokumentArt(int id);
    void Clear();
    void KeywordsLaden(bool werteBehalten);
    // Takes the editors' values into the rows.
    void WerteUebernehmen();
    // Stores the values of the document in the caller's transaction; false on a failure (logged).
    bool KeywordsSpeichern(int dokumentId);
    const TKeywordWerte& Werte() const { return m_werte; }
    QList<TFrameKeywordEdit*> Editoren() const { return m_editoren; }

    QStackedWidget* Seiten = nullptr;
    QScrollArea* ScrollBoxKeywords = nullptr;
    QLabel* lnkEditKeywords = nullptr;
    QTableWidget* tblKeywords = nullptr;

private:
    TKeywordWerte m_werte;
    QList<TFrameKeywordEdit*> m_editoren;
    QVBoxLayout* m_stapel = nullptr;
};

class TFormNeuesKeyword : public shell::TPXForm {
    Q_OBJECT
public:
    TFormNeuesKeyword(const TDokumentArtenModell& modell, int zeile, QWidget* parent = nullptr);
    void OkClick();
    QLineEdit* dfName = nullptr;
    QComboBox* cmbDatentyp = nullptr;

private:
    const TDokumentArtenModell& m_modell;
    int m_zeile;
};

class TFormNeueDokumentArt : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormNeueDokumentArt(QWidget* parent = nullptr);
    TDokumentArtenModell& Modell() { return m_modell; }
    void SetArtGewaehlt(int artId);
    int ArtGewaehlt() const { return m_art; }
    // The links of both pages by their anchors.
    void Link(const QString& anker);
    // "&Ok": saves everything; stays open with "Fehler beim Speichern." on a failure.
    void OkClick();
    void Anzeigen();

    QTabWidget* pControl = nullptr;
    QTableWidget* tblArten = nullptr;
    QTableWidget* tblKeywords = nullptr;
    QComboBox* cmbDokumentArt = nullptr;
    QLabel* lnkKeywords = nullptr;

private:
    void ArtenUebernehmen();
    TDokumentArtenModell m_modell;
    int m_art = 1;
};

// The type editor on page 0 (types) or 1 (keywords); true when closed with "&Ok".
bool DokumentArtenBearbeiten(int seite);

} // namespace px::documents
