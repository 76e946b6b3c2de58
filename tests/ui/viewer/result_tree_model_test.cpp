#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>

#include "result/column_texts.h"
#include "result_tree_fixture.h"

namespace uitest {
namespace {

using result::Column;
using result::kNoNode;
using result::LoadStatus;
using result::NodeId;

// Collects what the model tester reports, so a broken model fails the test
// instead of only printing.
class ModelTesterWarnings {
 public:
  ModelTesterWarnings() {
    s_messages.clear();
    m_previous = qInstallMessageHandler(&Collect);
  }
  ~ModelTesterWarnings() { qInstallMessageHandler(m_previous); }
  const QStringList& Messages() const { return s_messages; }

 private:
  static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && QByteArray(context.category) == "qt.modeltest") s_messages << message;
  }
  static inline QStringList s_messages;
  QtMessageHandler m_previous = nullptr;
};

// What the model tester reports about a model; empty for a sound one.
QStringList RunModelTester(QAbstractItemModel& model) {
  ModelTesterWarnings warnings;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  return warnings.Messages();
}

class ResultTreeModelTest : public ResultTreeTest {};

TEST_F(ResultTreeModelTest, ModelTesterWalksDecodedDocumentBuildingMessagesOnDemand) {
  ASSERT_EQ(Load(DecodedDocument(kCertificateLikeHex), Lazy()), LoadStatus::Ok);
  ASSERT_EQ(Model().rowCount(), 3);
  const QModelIndex certificate = Model().index(0, 0);
  // Nothing built: the tree knows children are coming without building them.
  EXPECT_FALSE(Doc().Node(0).childrenBuilt);
  EXPECT_EQ(Model().rowCount(certificate), 0);
  EXPECT_TRUE(Model().hasChildren(certificate));
  EXPECT_TRUE(Model().canFetchMore(certificate));
  EXPECT_FALSE(Model().canFetchMore(Model().index(2, 0)));  // the lone INTEGER
  EXPECT_FALSE(Model().hasChildren(Model().index(2, 0)));

  QSignalSpy inserted(&Model(), &QAbstractItemModel::rowsInserted);
  const QStringList complaints = RunModelTester(Model());
  EXPECT_TRUE(complaints.isEmpty()) << complaints.join('\n').toStdString();

  // The tester fetched both constructed messages; each announced its rows once.
  ASSERT_EQ(inserted.count(), 2);
  EXPECT_EQ(inserted[0][0].value<QModelIndex>(), certificate);
  EXPECT_EQ(inserted[0][2].toInt(), 2);  // three children: rows 0 to 2
  EXPECT_TRUE(Doc().Node(0).childrenBuilt);
  EXPECT_EQ(Model().rowCount(certificate), 3);
  EXPECT_FALSE(Model().canFetchMore(certificate));
  EXPECT_EQ(Model().rowCount(Model().index(1, 0)), 2);
}

TEST_F(ResultTreeModelTest, ModelTesterOnFullyBuiltDocumentWithAdditionalColumns) {
  const std::string xml =
      "<ASN1_BER_DECODER>"
      "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><Time width=\"8\"/><Link/>"
      "</PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION>"
      "<A pos=\"0.0\" lenpos=\"1\" datpos=\"2\" datlen=\"3\"><I pos=\"2.0\" lenpos=\"3\" datpos=\"4\" "
      "datlen=\"1\">05</I></A>"
      "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><V>10:00</V><V>L1</V></PRE_PROCESSOR_ADDITIONAL_INFO>"
      "</TESSALY_INFORMATION>"
      "<B pos=\"5.0\" lenpos=\"6\" datpos=\"7\" datlen=\"0\"/>"
      "</ASN1_BER_DECODER>";
  ASSERT_EQ(Load(xml), LoadStatus::Ok);
  EXPECT_EQ(Model().columnCount(), result::kColumnCount + 2);
  const QStringList complaints = RunModelTester(Model());
  EXPECT_TRUE(complaints.isEmpty()) << complaints.join('\n').toStdString();

  QStringList headers;
  for (int section = 0; section < Model().columnCount(); ++section)
    headers << Model().headerData(section, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{"Parameter", "Pos", "Len", "Value", "No.", "Description", "Time", "Link"}));
  EXPECT_FALSE(Model().headerData(Model().columnCount(), Qt::Horizontal).isValid());

  const NodeId b = Find("B");
  EXPECT_EQ(Text(b, result::kColumnCount), "10:00");
  EXPECT_EQ(Text(b, result::kColumnCount + 1), "L1");
  EXPECT_EQ(Text(Find("A"), result::kColumnCount), " ");  // no block before the first message
  EXPECT_EQ(Text(Find("I"), result::kColumnCount), " ");  // not a message
}

TEST_F(ResultTreeModelTest, IndexAndNodeTranslateBothWays) {
  ASSERT_EQ(Load(DecodedDocument(kCertificateLikeHex)), LoadStatus::Ok);
  const result::NodeTree& tree = Doc().Tree();
  ASSERT_GT(tree.Size(), 20u);
  for (NodeId id = 0; id < tree.Size(); ++id) {
    SCOPED_TRACE(id);
    const QModelIndex index = Model().IndexFromNode(id, Col(Column::Len));
    ASSERT_TRUE(index.isValid());
    EXPECT_EQ(Model().NodeFromIndex(index), id);
    EXPECT_EQ(index.row(), static_cast<int>(tree.Row(id)));
    EXPECT_EQ(index.column(), Col(Column::Len));
    EXPECT_EQ(Model().NodeFromIndex(index.parent()), tree.Parent(id));
    EXPECT_EQ(Model().index(index.row(), index.column(), index.parent()), index);
  }
  EXPECT_FALSE(Model().IndexFromNode(kNoNode).isValid());
  EXPECT_FALSE(Model().IndexFromNode(static_cast<NodeId>(tree.Size())).isValid());
  EXPECT_FALSE(Model().IndexFromNode(0, Model().columnCount()).isValid());
  EXPECT_EQ(Model().NodeFromIndex(QModelIndex()), kNoNode);

  // An index of another model is no node of this one.
  result::ResultDocument other;
  viewlogic::ResultTreeRows otherRows(other);
  ui::ResultTreeModel otherModel(otherRows, Selection());
  EXPECT_EQ(otherModel.rowCount(), 0);
  EXPECT_EQ(otherModel.NodeFromIndex(Model().index(0, 0)), kNoNode);
}

TEST_F(ResultTreeModelTest, RowsOfUnshownMessagesHaveNoIndex) {
  ASSERT_EQ(Load(DecodedDocument(kCertificateLikeHex), Lazy()), LoadStatus::Ok);
  // The document builds a message behind the rows' back (as a position lookup
  // may); its rows stay out of the view until the rows show them.
  ASSERT_EQ(Doc().InitialiseMessage(1, false), LoadStatus::Ok);
  const NodeId child = Doc().Tree().Child(1, 0);
  ASSERT_NE(child, kNoNode);
  EXPECT_FALSE(Model().IndexFromNode(child).isValid());
  EXPECT_EQ(Model().rowCount(Model().index(1, 0)), 0);

  // Rows below several messages appear in one layout change, not one signal a message.
  QSignalSpy inserted(&Model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy layout(&Model(), &QAbstractItemModel::layoutChanged);
  Rows().ShowBuiltMessages();
  ASSERT_EQ(layout.count(), 1);
  EXPECT_EQ(Model().rowCount(Model().index(1, 0)), 2);
  EXPECT_EQ(Model().NodeFromIndex(Model().IndexFromNode(child)), child);

  // Building all shows the rest, and nothing twice.
  EXPECT_EQ(Rows().BuildAllMessages(), LoadStatus::Ok);
  EXPECT_EQ(layout.count(), 2);
  EXPECT_EQ(Model().rowCount(Model().index(0, 0)), 3);
  EXPECT_EQ(inserted.count(), 0);
  Rows().ShowBuiltMessages();
  EXPECT_EQ(layout.count(), 2) << "nothing new to show";
}

// The tester stays attached while the rows change as the window changes them: one
// message built on demand, the rest in one layout change, messages hidden and shown in
// one reset each, rows redrawn for a new focus.
TEST_F(ResultTreeModelTest, ModelTesterFollowsEveryChangeTheRowsAnnounce) {
  ASSERT_EQ(Load(DecodedDocument(kCertificateLikeHex), Lazy()), LoadStatus::Ok);
  ModelTesterWarnings warnings;
  QAbstractItemModelTester tester(&Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
  QSignalSpy resets(&Model(), &QAbstractItemModel::modelReset);
  ASSERT_EQ(Rows().BuildMessage(1), LoadStatus::Ok);
  ASSERT_EQ(Rows().BuildAllMessages(), LoadStatus::Ok);
  EXPECT_EQ(Model().rowCount(Model().index(0, 0)), 3);
  Doc().Tree().SetHidden(1, true);
  Rows().SyncHiddenMessages();
  EXPECT_EQ(Model().rowCount(), 2);
  EXPECT_EQ(Model().NodeFromIndex(Model().index(1, 0)), 2u);
  EXPECT_FALSE(Model().IndexFromNode(Doc().Tree().Child(1, 0)).isValid());
  Doc().Tree().SetHidden(1, false);
  Rows().SyncHiddenMessages();
  EXPECT_EQ(resets.count(), 2);
  EXPECT_EQ(Model().rowCount(Model().index(1, 0)), 2);
  Selection().SetFocused(Doc().Tree().Child(1, 0));
  Rows().LookChanged(Doc().Tree().Child(1, 0));
  EXPECT_TRUE(warnings.Messages().isEmpty()) << warnings.Messages().join('\n').toStdString();
}

TEST_F(ResultTreeModelTest, FailedBuildIsReportedOnceAndNotRetried) {
  // The second message's child has a position without a point.
  const std::string xml =
      "<ASN1_BER_DECODER>"
      "<A pos=\"0.0\" lenpos=\"1\"><I pos=\"2.0\">01</I></A>"
      "<B pos=\"3.0\" lenpos=\"4\"><I pos=\"5\">02</I></B>"
      "</ASN1_BER_DECODER>";
  ASSERT_EQ(Load(xml, Lazy()), LoadStatus::Ok);
  QSignalSpy failed(&Model(), &ui::ResultTreeModel::MessageBuildFailed);
  QSignalSpy inserted(&Model(), &QAbstractItemModel::rowsInserted);
  const QModelIndex b = Model().index(1, 0);
  ASSERT_TRUE(Model().canFetchMore(b));
  Model().fetchMore(b);
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed[0][0].toUInt(), 2u);
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(Model().rowCount(b), 0);
  EXPECT_FALSE(Model().canFetchMore(b));
  EXPECT_FALSE(Model().hasChildren(b));
  EXPECT_EQ(Rows().BuildMessage(1), LoadStatus::Ok);  // not tried again
  EXPECT_EQ(failed.count(), 1);

  // The other message is unharmed.
  EXPECT_EQ(Rows().BuildMessage(0), LoadStatus::Ok);
  EXPECT_EQ(Model().rowCount(Model().index(0, 0)), 1);
}

TEST_F(ResultTreeModelTest, RejectedAndMissingDocumentsGiveAnEmptyModel) {
  const struct {
    const char* xml;
    LoadStatus expected;
  } rows[] = {
      {"<TESSALYREQUEST><A pos=\"0.0\"/></TESSALYREQUEST>", LoadStatus::NotDecoderResult},
      {"<ASN1_BER_DECODER><A pos=\"0.0\">", LoadStatus::LoadFailed},
      {"<ASN1_BER_DECODER><A pos=\"x\"/></ASN1_BER_DECODER>", LoadStatus::LoadFailed},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.xml);
    EXPECT_EQ(Load(row.xml), row.expected);
    EXPECT_EQ(Model().rowCount(), 0);
    EXPECT_FALSE(Model().hasChildren());
  }
  QSignalSpy reset(&Model(), &QAbstractItemModel::modelReset);
  EXPECT_EQ(Rows().Load(m_dir.filePath("missing.XML").toStdString()), LoadStatus::LoadFailed);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(Model().rowCount(), 0);
}

}  // namespace
}  // namespace uitest
