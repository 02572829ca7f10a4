#pragma once
// The tax preview's own data files when it works without the main database: "steuer.xml" with one
// tax case record and the items of its amounts, and "steueritems.xml" with the whole item list. Both
// are ISO-8859-1 XML (characters outside it as character references), written plain or enciphered
// (CryptUtils.h), and replaced only once the new file is complete.
#include "taxview/core/uSteuerItems.h"
#include "taxview/core/uSteuerfall.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace px::taxview {

enum TSteuerXmlCode : int {
    kXmlOk = 0,
    kXmlNoParser = -200,
    kXmlNoData = -201,
    kXmlAttribute = -202,
    kXmlInvalid = -203,
    kXmlParseError = -204,
    kXmlBuildError = -205,
    kXmlFileMissing = -206,
    kXmlReadError = -207,
    kXmlWriteError = -208,
};

class TXMLSteuer {
public:
    // Loads a plain or enciphered file into the document. No DTD is accepted, no entity is
    // fetched, and files above the readers' size limit are refused.
    int LoadXML(const QString& file);
    // Writes the document into the file, enciphered when crypt is set.
    int SaveXML(const QString& file, bool crypt);
    // Reads the loaded user data into the record (and, with a list, the items below its fields);
    // year gets the year read. On a failure record and list stay as they were.
    int GetUserDataFromXML(TSteuerfall* fall, TSteuerItemList* items, int& year);
    int PutUserDataToXML(const TSteuerfall* fall, const TSteuerItemList* items);
    // Appends the loaded items file's items (all or, on a failure, none).
    int GetItemsFromXML(TSteuerItemList* items);
    int PutItemsToXML(const TSteuerItemList* items);

    // The document as the files hold it: ISO-8859-1 with the declaration.
    QByteArray ToBytes() const;

private:
    // Built or loaded as the file's bytes: the items file is read in the same pass that checks it,
    // the small user data file through a document tree made when it is read.
    QByteArray m_bytes;
    std::shared_ptr<const struct TItemsGelesen> m_gelesen;
};

} // namespace px::taxview
