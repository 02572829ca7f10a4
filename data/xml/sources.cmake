# Table rows as XML (QtXml only).
list(APPEND DATA_SOURCES xml/uXmlDatensatz.cpp)
