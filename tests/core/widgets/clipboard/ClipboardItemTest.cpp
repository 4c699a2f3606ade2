#include "CorvaneCore/support/DecodingError.hpp"
#include "CorvaneCore/widgets/clipboard/ClipboardItem.hpp"

#include <gtest/gtest.h>

using namespace corvane;

TEST(ClipboardItem, SensitiveTextsAreTokensAndPasswordsButNotWordsUrlsPathsOrNumbers) {
    struct Case {
        const char* text;
        bool sensitive;
    };
    for (auto [text, sensitive] : {
             Case{"Tr0ub4dor&3", true},
             Case{"hunter2!", true},                                  // lower, digit, symbol
             Case{"ghp_16C7e42F292c6912E7710c838347Ae178B4a", true}, // a token
             Case{"3f786850e387550fdab836ed7e6dc881de23001b", true},  // 40 hex digits
             Case{"Pa55w0rd", true},
             Case{"Ab1!", false},                                     // under 8 characters
             Case{"correct horse battery staple", false},             // white space
             Case{"Hello, World 2024!", false},
             Case{"https://example.com/a?b=C1&d=2", false},           // a URL
             Case{"/Users/ada/Projects/App2", false},                  // a path
             Case{"2024-01-15/16", false},                             // digits and symbols only
             Case{"+44 (0)20 7946 0958", false},
             Case{"camelCaseIdentifier", false},                       // two classes, no digits
             Case{"abcdefghijabcdefghijabcdefghijabcdef", false},      // long, but letters only
             Case{"Grüße-2024", true},                                 // non-ASCII letters count as letters
         })
        EXPECT_EQ(ClipboardItem::looksSensitive(text), sensitive) << text;
}

TEST(ClipboardItem, MaskShowsOneBulletPerCharacterBetweenEightAndThirtyTwo) {
    auto bullets = [](const ClipboardItem& item) {
        auto line = item.maskedLine();
        EXPECT_EQ(line.size() % 3, 0u); // "•" is three bytes
        return line.size() / 3;
    };
    ClipboardItem item;
    item.isSensitive = true;
    for (auto [length, shown] : {std::pair{12, 12}, {40, 32}, {3, 8}, {32, 32}}) {
        item.text = std::string(static_cast<std::size_t>(length), 'x');
        EXPECT_EQ(bullets(item), static_cast<std::size_t>(shown)) << length;
        EXPECT_EQ(item.previewLine(), item.maskedLine());
    }
    item.text = "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"; // ten characters, twenty bytes
    EXPECT_EQ(bullets(item), 10u);
}

TEST(ClipboardItem, PreviewLineFoldsWhiteSpaceAndShortensLongTexts) {
    ClipboardItem text{.text = "\u2003 first line\n\n\tsecond\u2028  line \u3000"};
    EXPECT_EQ(text.previewLine(), "first line second line");
    text.text = std::string(150, 'a');
    EXPECT_EQ(text.previewLine(), std::string(100, 'a') + "\u2026");
    text.text = std::string(100, 'a');
    EXPECT_EQ(text.previewLine(), std::string(100, 'a'));

    ClipboardItem file{.kind = ClipboardItem::Kind::file, .fileURL = "file:///Users/ada/My%20Report.pdf"};
    EXPECT_EQ(file.previewLine(), "My Report.pdf");
    ClipboardItem image{.kind = ClipboardItem::Kind::image, .byteSize = 1'250'000};
    EXPECT_EQ(image.previewLine(), "Image, 1.2 MB");
}

TEST(ClipboardItem, OnlyPublicWebHostsAreFetchable) {
    struct Case {
        const char* url;
        bool fetchable;
    };
    for (auto [url, fetchable] : {
             Case{"https://example.com/page", true},
             Case{"http://news.example.co.uk:8080/a?b#c", true},
             Case{"  https://example.com  ", true},
             Case{"https://93.184.216.34/", true},
             Case{"https://[2606:2800:220:1:248:1893:25c8:1946]/", true},
             Case{"ftp://example.com/file", false},
             Case{"file:///etc/passwd", false},
             Case{"javascript:alert(1)", false},
             Case{"http://localhost:3000", false},
             Case{"http://api.localhost/", false},
             Case{"http://printer.local/", false},
             Case{"http://router/", false},
             Case{"http://127.0.0.1/", false},
             Case{"http://127.1/", false},
             Case{"http://2130706433/", false},
             Case{"http://0x7f000001/", false},
             Case{"http://017700000001/", false},
             Case{"http://10.0.0.8/", false},
             Case{"http://172.20.1.1/", false},
             Case{"http://192.168.1.1/admin", false},
             Case{"http://169.254.169.254/latest/meta-data", false},
             Case{"http://100.64.0.1/", false},
             Case{"http://0.0.0.0/", false},
             Case{"http://[::1]/", false},
             Case{"http://[fe80::1%25en0]/", false},
             Case{"http://[fec0::1]/", false},
             Case{"http://[fd12:3456::1]/", false},
             Case{"http://[::ffff:192.168.0.1]/", false},
             Case{"http://example.com@127.0.0.1/", false},
             Case{"http://example.com\\@127.0.0.1/", false},
             Case{"http://exa mple.com/", false},
         })
        EXPECT_EQ(ClipboardItem::isFetchableHost(url), fetchable) << url;

    EXPECT_TRUE(ClipboardItem::looksLikeURL("https://example.com"));
    EXPECT_TRUE(ClipboardItem::looksLikeURL("http://localhost:3000/x")); // a link, just not fetched
    EXPECT_FALSE(ClipboardItem::looksLikeURL("see https://example.com"));
    EXPECT_FALSE(ClipboardItem::looksLikeURL("example.com"));
}

TEST(ClipboardItem, HistoryJsonRoundTripsEveryFieldAndDecodesTolerantly) {
    ClipboardItem full{Uuid::generate(),
                       ClipboardItem::Kind::text,
                       Date{700000000.5},
                       true,
                       "https://example.com",
                       std::nullopt,
                       std::nullopt,
                       19,
                       "com.apple.Safari",
                       "Safari",
                       false,
                       "Example",
                       "An example page",
                       Bytes{1, 2, 3},
                       Date{700000001}};
    ClipboardItem image{.id = Uuid::generate(), .kind = ClipboardItem::Kind::image, .imageData = Bytes{0x89, 'P'}};
    ClipboardItem file{.id = Uuid::generate(), .kind = ClipboardItem::Kind::file, .fileURL = "file:///Users/ada/a.txt"};
    std::vector<ClipboardItem> items{full, image, file};
    EXPECT_EQ(clipboardHistoryFromText(clipboardHistoryText(items)), items);

    auto text = clipboardHistoryText({full});
    EXPECT_NE(text.find("\"ogImageData\": \"AQID\""), std::string::npos);
    EXPECT_NE(text.find("\"capturedAt\": 700000000.5"), std::string::npos);
    EXPECT_EQ(clipboardHistoryText({image}).find("\"text\""), std::string::npos); // absent, not null

    // Missing keys take defaults; a missing kind follows the payload; unknown kinds are dropped.
    auto decoded = clipboardHistoryFromText(R"([{"imageData": "AAE="}, {"kind": "sticker"}, {"text": "hi"}])");
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0].kind, ClipboardItem::Kind::image);
    EXPECT_EQ(decoded[1].kind, ClipboardItem::Kind::text);
    EXPECT_NE(decoded[0].id, decoded[1].id);

    EXPECT_THROW(clipboardHistoryFromText(R"({"items": []})"), DecodingError);
    EXPECT_THROW(clipboardHistoryFromText(R"([{"isPinned": "yes"}])"), DecodingError);
    EXPECT_THROW(clipboardHistoryFromText("[{"), DecodingError);
}
