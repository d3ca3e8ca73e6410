#include "app/GetLangCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "http/TestHttpServer.h"
#include "platform/FakeHttpClient.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using platform::HttpResponse;
using platform::HttpStatus;

const std::string kUrl = "https://sheets.example/export?format=tsv&gid=0";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The table the game ships: a sheet fit to replace it must hold at least its texts.
const std::string kGoodSheet = ReadFile(fs::path(STRIDE_ASSETS) / "text" / "lang.tsv");

// The first `rows` lines of the shipped sheet, as a download cut at a row end gives them.
std::string FirstRows(std::size_t rows) {
  std::size_t end = 0;
  for (std::size_t row = 0; row < rows; ++row) end = kGoodSheet.find('\n', end) + 1;
  return kGoodSheet.substr(0, end - 1);
}

// The shipped sheet with the English cell of one line emptied.
std::string WithoutEnglishText(std::size_t line) {
  const std::size_t start = FirstRows(line).size() + 1;
  const std::size_t english = kGoodSheet.find('\t', start) + 1;
  return kGoodSheet.substr(0, english) + kGoodSheet.substr(kGoodSheet.find('\t', english));
}

// Row 3 lost its Portuguese cell.
const std::string kBrokenSheet =
    "ko\ten\tja\tzh\tru\tes\tfr\tuk\tvi\tpt\n"
    "한국어\tEnglish\t日本語\t中文\tРусский\tEspañol\tFrançais\tУкраїнська\tTiếng Việt\tPortuguês\n"
    "골드\tGold\tゴールド\t金币\tЗолото\tOro\tOr\tЗолото\tVàng";

// Odd bytes on purpose, so "unchanged" is checked byte for byte.
const std::string kOldContent = std::string("old\tsheet\r\n\0tail", 16);

void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

class GetLangTest : public ::testing::Test {
protected:
  GetLangTest() {
    std::string pattern = (fs::path(::testing::TempDir()) / "stride-getlang-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    target = folder / "lang.tsv";
  }
  ~GetLangTest() override { fs::remove_all(folder); }

  int Run(const std::string& outPath) { return app::GetLang(http, kUrl, outPath, out, err); }

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path folder;
  fs::path target;
  platform::FakeHttpClient http;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(GetLangTest, GoodSheetReplacesTheFileAndKeepsItsPermissions) {
  WriteFile(target, kOldContent);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  http.SetBody(kUrl, kGoodSheet);

  EXPECT_EQ(Run(target.string()), 0) << err.str();
  EXPECT_EQ(ReadFile(target), kGoodSheet);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("lang.tsv")) << "no temporary file may be left behind";
  EXPECT_THAT(out.str(), HasSubstr("262 texts in 10 languages"));
  EXPECT_EQ(err.str(), "");
  ASSERT_EQ(http.Requests().size(), 1u);
  EXPECT_EQ(http.Requests()[0].url, kUrl);
}

TEST_F(GetLangTest, CreatesTheFileWhenItDidNotExist) {
  http.SetBody(kUrl, kGoodSheet);
  EXPECT_EQ(Run(target.string()), 0) << err.str();
  EXPECT_EQ(ReadFile(target), kGoodSheet);
}

struct RefusalCase {
  const char* name;
  HttpStatus status;
  long code;
  std::string body;
  std::string reason;  // part of what stderr must say
};

class GetLangRefusalTest : public GetLangTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GetLangRefusalTest, LeavesTheOldFileByteForByte) {
  const RefusalCase& c = GetParam();
  WriteFile(target, kOldContent);
  HttpResponse response;
  response.status = c.status;
  response.code = c.code;
  response.body = c.body;
  if (c.status != HttpStatus::Ok) response.error = c.reason;
  http.SetResponse(kUrl, response);

  EXPECT_EQ(Run(target.string()), 1);
  EXPECT_EQ(ReadFile(target), kOldContent);
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("lang.tsv"));
  EXPECT_THAT(err.str(), HasSubstr(c.reason));
  EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    GetLang, GetLangRefusalTest,
    ::testing::Values(
        RefusalCase{"MissingCell", HttpStatus::Ok, 200, kBrokenSheet, "line 3 has 9 cells but line 1 has 10"},
        RefusalCase{"EmptyBody", HttpStatus::Ok, 200, "", "only one line"},
        RefusalCase{"TrailingLineFeed", HttpStatus::Ok, 200, kGoodSheet + "\n", "ends with an empty line 265"},
        RefusalCase{"HttpError", HttpStatus::HttpError, 404, "<html>gone</html>", "the server answered HTTP 404"},
        RefusalCase{"Offline", HttpStatus::NetworkError, 0, "", "Could not resolve host"},
        // A sheet cut at a row end, or of its two header rows only, used to be written.
        RefusalCase{"CutAtARowEnd", HttpStatus::Ok, 200, FirstRows(159), "it has 157 texts of the 262 the game cites"},
        RefusalCase{"HeaderRowsOnly", HttpStatus::Ok, 200, FirstRows(2), "it has 0 texts of the 262"},
        RefusalCase{"OtherLanguageRow", HttpStatus::Ok, 200, "en\tko" + kGoodSheet.substr(5),
                    "its language row (en ko ja"},
        RefusalCase{"AnEmptyText", HttpStatus::Ok, 200, WithoutEnglishText(7), "text 5 is empty in en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GetLangTest, MissingFolderIsReportedNotCreated) {
  http.SetBody(kUrl, kGoodSheet);
  fs::path nowhere = folder / "no-such-folder" / "lang.tsv";
  EXPECT_EQ(Run(nowhere.string()), 1);
  EXPECT_THAT(err.str(), HasSubstr("cannot create a temporary file"));
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

// One run of the built tool against a local server, as an author would run it.
int RunTool(const std::string& arguments, const fs::path& log) {
  std::string command = std::string(STRIDE_TOOLS_BINARY) + " " + arguments + " >" + log.string() + " 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(GetLangTest, ToolFetchesOverHttpAndRefusesABrokenSheet) {
  ASSERT_TRUE(fs::exists(STRIDE_TOOLS_BINARY)) << "build the stride-tools target first";
  testhttp::TestHttpServer server;
  testhttp::Route good;
  good.body = kGoodSheet;
  server.SetRoute("/good", good);
  testhttp::Route broken;
  broken.body = kBrokenSheet;
  server.SetRoute("/broken", broken);
  fs::path log = folder / "log.txt";

  EXPECT_EQ(RunTool("get-lang --url " + server.Url("/good") + " --out " + target.string(), log), 0) << ReadFile(log);
  EXPECT_EQ(ReadFile(target), kGoodSheet);

  EXPECT_EQ(RunTool("get-lang --url " + server.Url("/broken") + " --out " + target.string(), log), 1);
  EXPECT_THAT(ReadFile(log), HasSubstr("line 3 has 9 cells"));
  EXPECT_EQ(ReadFile(target), kGoodSheet);

  EXPECT_EQ(RunTool("--help", log), 0);
  EXPECT_THAT(ReadFile(log), HasSubstr("get-lang"));
}

}  // namespace

namespace {

// Only a plain file is ever written: a link, pipe or device in its place is refused and
// left as it was. (Run as root, the tool used to rename its text over /dev/null; no test
// goes near a real device for that reason.)
TEST_F(GetLangTest, OnlyARegularFileIsWritten) {
  http.SetBody(kUrl, kGoodSheet);
  const fs::path real = folder / "elsewhere.tsv";
  WriteFile(real, kOldContent);
  fs::create_symlink(real, target);
  EXPECT_EQ(Run(target.string()), 1);
  EXPECT_THAT(err.str(), HasSubstr("is not a regular file"));
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(ReadFile(real), kOldContent);

  const fs::path pipe = folder / "pipe.tsv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(Run(pipe.string()), 1);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(http.Requests().empty()) << "nothing is fetched for a place it cannot be written";
}

}  // namespace
