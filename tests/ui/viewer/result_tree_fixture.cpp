/*
 * Implements the ResultTreeTest helpers and DecodedDocument, which runs the BER decoder on hex
 * text. Load writes the XML to result.XML in the temporary folder, then builds a new document,
 * rows and model in turn, and has the model's fetches build messages. Find walks node ids in
 * order, comparing Parameter texts. Text reads a cell's DisplayRole.
 */
#include "result_tree_fixture.h"

#include "ber/ber_decoder.h"
#include "result/column_texts.h"
#include "support/temp_folder.h"

namespace uitest {

const char* const kCertificateLikeHex =
    "303E3028A003020102020105300D06092A864886F70D01010B0500300F310D300B0603550403"
    "0C0454657374300D06092A864886F70D01010B0500030300ABCD"
    "300702010704020A1B"
    "020112";

// A failed decode fails the test and yields an empty document text.
std::string DecodedDocument(std::string_view hex) {
  const std::optional<std::string> document = ber::DecodeBer(hex);
  EXPECT_TRUE(document.has_value());
  return document.value_or(std::string());
}

result::LoadStatus ResultTreeTest::Load(const std::string& xml, result::LoaderSettings settings) {
  EXPECT_TRUE(m_dir.isValid());
  const QString path = m_dir.filePath(QStringLiteral("result.XML"));
  EXPECT_TRUE(testsupport::WriteFile(path.toStdString(), xml));
  // The model is dropped before the rows, and the rows before the document is replaced, because
  // each one refers to the next. In any other order one of them would briefly point at a destroyed
  // object.
  m_model.reset();
  m_rows.reset();
  m_document.emplace(settings);
  m_rows.emplace(*m_document);
  m_model = std::make_unique<ui::ResultTreeModel>(*m_rows, m_selection);
  // When the model fetches a message's children, BuildMessage on the rows is called.
  m_model->SetBuildRequest([this](result::NodeId message) { m_rows->BuildMessage(message); });
  return m_rows->Load(path.toStdString());
}

result::NodeId ResultTreeTest::Find(std::string_view name, int occurrence) const {
  const result::NodeTree& tree = m_document->Tree();
  for (result::NodeId id = 0; id < tree.Size(); ++id) {
    if (result::ColumnText(*m_document, id, static_cast<int>(result::Column::Parameter)) != name) continue;
    // The post-decrement makes occurrence 0 return the first match and 1 the second.
    if (occurrence-- == 0) return id;
  }
  ADD_FAILURE() << "no node " << name;
  return result::kNoNode;
}

std::string ResultTreeTest::Text(result::NodeId id, int column) const {
  const QModelIndex index = m_model->IndexFromNode(id, column);
  EXPECT_TRUE(index.isValid()) << "node " << id << " column " << column;
  return m_model->data(index, Qt::DisplayRole).toString().toStdString();
}

}  // namespace uitest
