#include "wagetax/steuer.h"

#include "wagetax/GehaltXml.h"

#include <QByteArray>
#include <mutex>

extern "C" const char* getGEHALT(const char* request)
{
    static std::mutex lock;
    static QByteArray answer;
    const std::lock_guard<std::mutex> guard(lock);
    try {
        answer = request ? px::wagetax::answerRequest(QByteArray(request))
                         : px::wagetax::errorAnswer("0x1000");
    } catch (...) {
        answer = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                   "<GEHALTSRECHNER><ERGEBNIS>RC_ERROR</ERGEBNIS>"
                                   "<MELDUNG>0x1000</MELDUNG></GEHALTSRECHNER>\n");
    }
    return answer.constData();
}
