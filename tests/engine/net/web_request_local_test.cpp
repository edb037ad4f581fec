// Local files read through the same request interface: file:// addresses and plain paths.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net_test_support.h"

namespace {

using engine::WebRequest;
using net_test::Names;
using net_test::TempDir;
using ::testing::IsEmpty;

class LocalFileTest : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so file and bytes are ready here. dir has to
    // stay declared above file, whose path is built from it.
    LocalFileTest() { net_test::WriteFile(file, bytes); }

    // Starts the request, waits for it and hands the same one back, so a test can create and run
    // it in one expression. EXPECT is used because an ASSERT cannot stand in a function that
    // returns a value.
    static std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> r) {
        r->Start();
        EXPECT_TRUE(net_test::WaitDone(*r));
        return r;
    }

    TempDir dir;
    TempDir out;
    // A space and a percent sign: both must survive the trip through a file:// address.
    const std::filesystem::path file = dir.path() / "level 5%.json";
    const std::string bytes = net_test::RandomBytes(40 * 1024, 11);
};

TEST_F(LocalFileTest, FileAddressesAndPlainPathsReadTheFile) {
    const std::string addresses[] = {
        file.string(), "file://" + engine::EscapeSpaces((dir.path() / "level 5%25.json").string()),
        "file://" + (dir.path() / "level 5%25.json").string(),  // raw space, escaped for us
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        auto r = Run(WebRequest::Get(address));
        ASSERT_TRUE(r->Succeeded()) << r->Error();
        EXPECT_EQ(r->Text(), bytes);
        // A local read that works reports 200 like a web answer, so callers can check both alike.
        EXPECT_EQ(r->StatusCode(), 200);
        EXPECT_EQ(r->ExpectedSize(), std::int64_t(bytes.size()));
        EXPECT_FLOAT_EQ(r->Progress(), 1.0f);
    }
}

TEST_F(LocalFileTest, HeadOfALocalFileGivesItsLength) {
    auto r = Run(WebRequest::Head(file.string()));
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    // The file's size is offered as if a server had sent it, here "40960".
    EXPECT_EQ(r->ResponseHeader("Content-Length"), std::to_string(bytes.size()));
    EXPECT_TRUE(r->Body().empty());
}

TEST_F(LocalFileTest, GetToFileCopiesALocalFile) {
    auto target = out.path() / "copy.json";
    auto r = Run(WebRequest::GetToFile(file.string(), target));
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(net_test::ReadFile(target), bytes);
    EXPECT_THAT(Names(out.path()), ::testing::ElementsAre("copy.json"));
}

TEST_F(LocalFileTest, MissingFileIsAnError) {
    auto missing = dir.path() / "missing.json";
    const std::string addresses[] = {missing.string(), "file://" + missing.string()};
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        // The copies share ownership of the requests in the list, so Run acts on those very
        // requests.
        for (auto r : {WebRequest::Get(address), WebRequest::Head(address),
                       WebRequest::GetToFile(address, out.path() / "x.json")}) {
            Run(r);
            EXPECT_FALSE(r->Succeeded());
            EXPECT_FALSE(r->Error().empty());
            // Unlike a missing file on a web server, which gives 404, a missing local file has no
            // status at all.
            EXPECT_EQ(r->StatusCode(), 0);
        }
        EXPECT_THAT(Names(out.path()), IsEmpty());
    }
}

TEST_F(LocalFileTest, AddressesThatCannotWorkAreErrors) {
    const std::string addresses[] = {"", "ftp://127.0.0.1/x", "gopher://x/y"};
    for (const auto& address : addresses) {
        auto r = Run(WebRequest::Get(address));
        EXPECT_FALSE(r->Error().empty()) << address;
    }
    // The source exists, so the empty target path is the only reason to fail.
    auto nowhere = Run(WebRequest::GetToFile(file.string(), ""));
    EXPECT_FALSE(nowhere->Error().empty());
}

}  // namespace
