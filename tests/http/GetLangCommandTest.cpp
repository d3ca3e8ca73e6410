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

const std::string kGoodSheet =
    "ko\ten\tja\tzh\tru\tes\tfr\tuk\tvi\tpt\n"
    "한국어\tEnglish\t日本語\t中文\tРусский\tEspañol\tFrançais\tУкраїнська\tTiếng Việt\tPortuguês\n"
    "골드\tGold\tゴールド\t金币\tЗолото\tOro\tOr\tЗолото\tVàng\tOuro\n"
    "보석\tGems\t宝石\t宝石\tСамоцветы\tGemas\tGemmes\tСамоцвіти\tĐá quý\tGemas";

// Row 3 lost its Portuguese cell.
const std::string kBrokenSheet =
    "ko\ten\tja\tzh\tru\tes\tfr\tuk\tvi\tpt\n"
    "한국어\tEnglish\t日本語\t中文\tРусский\tEspañol\tFrançais\tУкраїнська\tTiếng Việt\tPortuguês\n"
    "골드\tGold\tゴールド\t金币\tЗолото\tOro\tOr\tЗолото\tVàng";

// Odd bytes on purpose, so "unchanged" is checked byte for byte.
const std::string kOldContent = std::string("old\tsheet\r\n\0tail", 16);

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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
  EXPECT_THAT(out.str(), HasSubstr("2 texts in 10 languages"));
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
        RefusalCase{"TrailingLineFeed", HttpStatus::Ok, 200, kGoodSheet + "\n", "ends with an empty line 5"},
        RefusalCase{"HttpError", HttpStatus::HttpError, 404, "<html>gone</html>", "the server answered HTTP 404"},
        RefusalCase{"Offline", HttpStatus::NetworkError, 0, "", "Could not resolve host"}),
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
