#include "interchange/keepass_xml_reader.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include "interchange/foreign_record.h"

namespace varnelle {

namespace {

// Deeper nesting than this is taken for a damaged (or hostile) file rather than read by recursion.
constexpr int kMaxGroupDepth = 200;

// A KeePass UUID of all zeros stands for "none".
const QString kNoUuid = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA==");

class KeePassXmlParser {
 public:
  // Through a device, which the reader takes a block at a time: given the bytes themselves, it
  // would turn them all into text first.
  explicit KeePassXmlParser(const QByteArray& bytes) {
    bytes_.setData(bytes);  // shares the bytes, no copy
    bytes_.open(QIODevice::ReadOnly);
    xml_.setDevice(&bytes_);
  }

  bool Parse(std::vector<PortableEntry>& entries, std::size_t& recycled, ImportError& error);

 private:
  struct Group {
    QString uuid;
    int parent = -1;
  };
  struct FoundEntry {
    int group = -1;
    PortableEntry entry;
  };

  void ReadMeta();
  void ReadRoot();
  void ReadGroup(int parent, int depth);
  void ReadEntry(int group);
  void ReadString(ForeignRecord& record);
  // Stops the parse with an error of our own at the current line.
  // Before the root element: false, with the error set, when the document declares an entity
  // kept in another file, which the reader leaves out of every value that uses it.
  bool ReadProlog();
  void Fail(ImportError::Kind kind, const QString& detail);
  bool InRecycleBin(int group) const;

  QBuffer bytes_;
  QXmlStreamReader xml_;
  QString recycle_bin_;
  std::vector<Group> groups_;
  std::vector<FoundEntry> found_;
  ImportError own_error_;
};

bool KeePassXmlParser::Parse(std::vector<PortableEntry>& entries, std::size_t& recycled,
                             ImportError& error) {
  if (!ReadProlog()) {
    error = own_error_;
    return false;
  }
  if (xml_.tokenType() == QXmlStreamReader::StartElement && xml_.name() != u"KeePassFile") {
    error = {ImportError::kUnknownFormat, xml_.lineNumber(),
             QStringLiteral("XML 的根元素是 %1，不是 KeePassFile").arg(xml_.name())};
    return false;
  }
  if (!xml_.hasError()) {
    while (xml_.readNextStartElement()) {
      if (xml_.name() == u"Meta") {
        ReadMeta();
      } else if (xml_.name() == u"Root") {
        ReadRoot();
      } else {
        xml_.skipCurrentElement();
      }
    }
    // Whatever follows must be well-formed too.
    while (!xml_.atEnd()) xml_.readNext();
  }
  if (xml_.hasError()) {
    if (xml_.error() == QXmlStreamReader::CustomError) {
      error = own_error_;
    } else {
      error = {ImportError::kMalformedXml, xml_.lineNumber(), xml_.errorString()};
    }
    return false;
  }

  std::vector<PortableEntry> kept;
  recycled = 0;
  for (FoundEntry& found : found_) {
    if (InRecycleBin(found.group)) {
      ++recycled;
    } else {
      kept.push_back(std::move(found.entry));
    }
  }
  entries = std::move(kept);
  return true;
}

void KeePassXmlParser::ReadMeta() {
  while (xml_.readNextStartElement()) {
    if (xml_.name() == u"RecycleBinUUID") {
      recycle_bin_ = xml_.readElementText().trimmed();
    } else {
      xml_.skipCurrentElement();
    }
  }
}

void KeePassXmlParser::ReadRoot() {
  while (xml_.readNextStartElement()) {
    if (xml_.name() == u"Group") {
      ReadGroup(-1, 1);
    } else {
      xml_.skipCurrentElement();  // DeletedObjects
    }
  }
}

void KeePassXmlParser::ReadGroup(int parent, int depth) {
  if (depth > kMaxGroupDepth) {
    Fail(ImportError::kMalformedXml, QStringLiteral("分组嵌套超过 %1 层").arg(kMaxGroupDepth));
    return;
  }
  const int index = static_cast<int>(groups_.size());
  groups_.push_back({QString(), parent});
  while (xml_.readNextStartElement()) {
    if (xml_.name() == u"UUID") {
      groups_[static_cast<std::size_t>(index)].uuid = xml_.readElementText().trimmed();
    } else if (xml_.name() == u"Entry") {
      ReadEntry(index);
    } else if (xml_.name() == u"Group") {
      ReadGroup(index, depth + 1);
    } else {
      xml_.skipCurrentElement();
    }
  }
}

void KeePassXmlParser::ReadEntry(int group) {
  ForeignRecord record;
  while (xml_.readNextStartElement()) {
    if (xml_.name() == u"String") {
      ReadString(record);
    } else {
      xml_.skipCurrentElement();  // History (older versions of the entry), times, icons, …
    }
  }
  found_.push_back({group, ToPortableEntry(std::move(record))});
}

void KeePassXmlParser::ReadString(ForeignRecord& record) {
  QString key;
  QString value;
  while (xml_.readNextStartElement()) {
    if (xml_.name() == u"Key") {
      key = xml_.readElementText();
    } else if (xml_.name() == u"Value") {
      // Inside a .kdbx file a protected value is encrypted with a key from the file's header,
      // which an XML file does not have.
      if (xml_.attributes()
              .value(QStringLiteral("Protected"))
              .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        Fail(ImportError::kProtectedValue,
             QStringLiteral("第 %1 行的值已加密（Protected=\"True\"），密钥不在文件中")
                 .arg(xml_.lineNumber()));
        return;
      }
      value = xml_.readElementText();
    } else {
      xml_.skipCurrentElement();
    }
  }
  if (key == u"Title") {
    record.title = value;
  } else if (key == u"UserName") {
    record.account = value;
  } else if (key == u"Password") {
    record.password = value;
  } else if (key == u"URL") {
    record.url = value;
  } else if (key == u"Notes") {
    record.note = value;
  } else if (key == u"otp") {
    // Where KeePassXC keeps an entry's TOTP, shown in its CSV export as the TOTP column.
    if (!value.isEmpty()) record.extra_lines.append(NoteLine(QStringLiteral("TOTP"), value));
  } else if (!value.isEmpty()) {
    record.extra_lines.append(NoteLine(key, value));
  }
}

bool KeePassXmlParser::ReadProlog() {
  while (!xml_.atEnd() && xml_.readNext() != QXmlStreamReader::StartElement) {
    if (xml_.tokenType() != QXmlStreamReader::DTD) continue;
    for (const QXmlStreamEntityDeclaration& entity : xml_.entityDeclarations()) {
      if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty()) {
        Fail(ImportError::kUnreadEntity, QStringLiteral("&%1;").arg(entity.name()));
        return false;
      }
    }
  }
  return true;
}

void KeePassXmlParser::Fail(ImportError::Kind kind, const QString& detail) {
  own_error_ = {kind, xml_.lineNumber(), detail};
  xml_.raiseError(detail);
}

bool KeePassXmlParser::InRecycleBin(int group) const {
  if (recycle_bin_.isEmpty() || recycle_bin_ == kNoUuid) return false;
  for (int at = group; at >= 0; at = groups_[static_cast<std::size_t>(at)].parent) {
    if (groups_[static_cast<std::size_t>(at)].uuid == recycle_bin_) return true;
  }
  return false;
}

}  // namespace

bool ReadKeePassXml(const QByteArray& bytes, std::vector<PortableEntry>& entries,
                    std::size_t& recycled, ImportError& error) {
  return KeePassXmlParser(bytes).Parse(entries, recycled, error);
}

}  // namespace varnelle
