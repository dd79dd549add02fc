/*
 * Checks SHA-1, SHA-256 and SHA-512 against one table of known digests, then the device identifier
 * that is built on SHA-1. A table row goes through the one-call text commands in one test and
 * through the incremental contexts, cut into chunks, in another, so both routes must meet the same
 * expected text. Commands that return a raw char array leave its deletion to the caller, which is
 * why their results are wrapped in OwnedText. The remaining tests pin letter case, null input, raw
 * bytes and what a SHA1 object does when input follows a digest.
 */
#include <gtest/gtest.h>

#include "engine/base/SHA1.h"
#include "engine/base/Sha256.h"
#include "engine/base/Sha512.h"
#include "engine/base/Utf8String.h"
#include "engine/core/DeviceId.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/VolumeSerial.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Takes over a char array that must come from new[], because the destructor releases it with
// delete[]; an array needs exactly one such owner. Used as a temporary, it lives until the end of
// the full expression, so str() has made its copy before the array goes.
struct OwnedText {
    explicit OwnedText(char* text) : text(text) {}
    ~OwnedText() { delete[] text; }
    // Builds the string from a bare pointer, so text must not be null and must end in a NUL. The
    // copy stays valid after the array is deleted.
    std::string str() const { return text; }
    char* text;
};

std::string Lower(std::string text)
{
    for (char& c : text) {
        // tolower accepts only EOF and values that fit an unsigned char. Without the inner cast, a
        // byte such as 0xE9 would arrive as a negative number where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// One message with its digest under three algorithms. The commands receive the message through
// c_str() with no length, so a NUL inside it would cut it short there, while the chunked test
// would hash it whole.
struct HashVector {
    std::string message;
    const char* sha1;    // upper case, as Sha1Hex returns it
    const char* sha256;  // lower case
    const char* sha512;  // lower case
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a parameter.
// Printing the size alone keeps the million-byte message out of the log.
void PrintTo(const HashVector& v, std::ostream* os)
{
    *os << v.message.size() << " bytes";
}

std::string Repeat(char c, size_t n)
{
    // Parentheses select the constructor that takes a count and a character; braces would select
    // the initializer list and treat n as a character.
    return std::string(n, c);
}

// The FIPS 180 example messages, then runs of "a" whose lengths sit on both
// sides of the points where the padding needs a second block.
const HashVector kVectors[] = {
    {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D",
     "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
    {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709",
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983E441C3BD26EBAAE4AA1F95129E5E54670F1",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
     "204a8fc6dda82f0a0ced7beb8e08a41657c16ef468b228a8279be331a703c33596fd15c13b1b07f9aa1d3bea57789ca031ad85c7a71dd70354ec631238ca3445"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "A49B2446A02C645BF419F995B67091253A04A259",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1",
     "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
    {Repeat('a', 1000000), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F",
     "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0",
     "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"},
    {Repeat('a', 55), "C1C8BBDC22796E28C0E15163D20899B65621D65A",
     "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318",
     "b0220c772cbf6c1822e2cb38a437d0e1d58772417a4bbb21c961364f8b6143e05aa6316dca8d1d7b19e16448419076395f6086cb55101fbd6d5497b148e1745f"},
    {Repeat('a', 56), "C2DB330F6083854C99D4B5BFB6E8F29F201BE699",
     "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a",
     "962b64aae357d2a4fee3ded8b539bdc9d325081822b0bfc55583133aab44f18bafe11d72a7ae16c79ce2ba620ae2242d5144809161945f1367f41b3972e26e04"},
    {Repeat('a', 57), "F08F24908D682555111BE7FF6F004E78283D989A",
     "f13b2d724659eb3bf47f2dd6af1accc87b81f09f59f2b75e5c0bed6589dfe8c6",
     "d3115798e872fc1ca6b276368e8ea0926daec6ab1f8f08297e4348ff5f5fe4c6e5205413271babafd4929b070754bc5800e5db44790666ec4e2f6ac52a17e163"},
    {Repeat('a', 63), "03F09F5B158A7A8CDAD920BDDC29B81C18A551F5",
     "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34",
     "c1b0f5c6d3b03dfe4a2602e67242f54e344090b66e01100a469b129f583f016c7e27dddeaa438393dcc7ec54b0b57c9ba7af007f9b56db5f6fb677d972a31362"},
    {Repeat('a', 64), "0098BA824B5C16427BD7A1122A5A442A25EC644D",
     "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb",
     "01d35c10c6c38c2dcf48f7eebb3235fb5ad74a65ec4cd016e2354c637a8fb49b695ef3c1d6f7ae4cd74d78cc9c9bcac9d4f23a73019998a7f73038a5c9b2dbde"},
    {Repeat('a', 65), "11655326C708D70319BE2610E8A57D9A5B959D3B",
     "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0",
     "b83086cd8494e55708ad7ecd82dfb4bca1bda61ecbb7caf0c68967902e709345e5d8305eb7ac0d588afc6cbb75161aa9c8c7e0ea986bd833dafe5e1ccd37345a"},
    {Repeat('a', 111), "AC877859D427D9192054EEA8FEB3B8A403EF83A5",
     "6374f73208854473827f6f6a3f43b1f53eaa3b82c21c1a6d69a2110b2a79baad",
     "fa9121c7b32b9e01733d034cfc78cbf67f926c7ed83e82200ef86818196921760b4beff48404df811b953828274461673c68d04e297b0eb7b2b4d60fc6b566a2"},
    {Repeat('a', 112), "689993727BA37386BB032495E9DBDFB4DD1BA744",
     "f54353008a2553262ecdc4a34749563ba0950e8b0fc8652780b0a614b99683c1",
     "c01d080efd492776a1c43bd23dd99d0a2e626d481e16782e75d54c2503b5dc32bd05f0f1ba33e568b88fd2d970929b719ecbb152f58f130a407c8830604b70ca"},
    {Repeat('a', 113), "3BCFFF44CF3237B9B63C661A530077F794872EFC",
     "ba02731ae695aae5cd49b49d84330b63995733eb22102aca755f0179b1e0e20f",
     "55ddd8ac210a6e18ba1ee055af84c966e0dbff091c43580ae1be703bdb85da31acf6948cf5bd90c55a20e5450f22fb89bd8d0085e39f85a86cc46abbca75e24d"},
    {Repeat('a', 127), "89D95FA32ED44A7C610B7EE38517DDF57E0BB975",
     "c57e9278af78fa3cab38667bef4ce29d783787a2f731d4e12200270f0c32320a",
     "828613968b501dc00a97e08c73b118aa8876c26b8aac93df128502ab360f91bab50a51e088769a5c1eff4782ace147dce3642554199876374291f5d921629502"},
    {Repeat('a', 128), "AD5B3FDBCB526778C2839D2F151EA753995E26A0",
     "6836cf13bac400e9105071cd6af47084dfacad4e5e302c94bfed24e013afb73e",
     "b73d1929aa615934e61a871596b3f3b33359f42b8175602e89f7e06e5f658a243667807ed300314b95cacdd579f3e33abdfbe351909519a846d465c59582f321"},
    {Repeat('a', 129), "D96DEBF1BDCBC896E6C134EA76E8141F40D78536",
     "c12cb024a2e5551cca0e08fce8f1c5e314555cc3fef6329ee994a3db752166ae",
     "4f681e0bd53cda4b5a2041cc8a06f2eabde44fb16c951fbd5b87702f07aeab611565b19c47fde30587177ebb852e3971bbd8d3fd30da18d71037dfbd98420429"},
    {Repeat('a', 1000), "291E9A6C66994949B57BA5E650361E98FC36B1BA",
     "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3",
     "67ba5535a46e3f86dbfbed8cbbaf0125c76ed549ff8b0b9e03e0c88cf90fa634fa7b12b47d77b694de488ace8d9a65967dc96df599727d3292a8d9d447709c97"},
};

// SHA-1 and SHA-256 pad with one marker byte and an 8-byte length up to a 64-byte block: 55 + 1 +
// 8 = 64 still fits, while 56 needs another block. SHA-512 uses 128-byte blocks and a 16-byte
// length, so its edge lies between 111 (111 + 1 + 16 = 128) and 112. Rows for 63 to 65 and 127 to
// 129 cover the block sizes themselves.
class HashVectors : public testing::TestWithParam<HashVector> {};

TEST_P(HashVectors, CommandsGiveTheStandardDigests)
{
    const HashVector& v = GetParam();
    // str() yields a std::string, so the comparison with the const char* field looks at
    // characters, not at addresses.
    EXPECT_EQ(OwnedText(EngineCommands::Sha1Hex(v.message.c_str())).str(), v.sha1);
    EXPECT_EQ(OwnedText(EngineCommands::Sha256Hex(v.message.c_str())).str(), v.sha256);
    EXPECT_EQ(OwnedText(EngineCommands::Sha512Hex(v.message.c_str())).str(), v.sha512);
    // The free functions must match the same row as the commands, which ties both ways of getting
    // a SHA-256 or SHA-512 text to one expected value.
    EXPECT_EQ(OwnedText(Sha256TextToHex(v.message.c_str())).str(), v.sha256);
    EXPECT_EQ(OwnedText(Sha512TextToHex(v.message.c_str())).str(), v.sha512);
}

// Feeding the message in uneven chunks must give the same digest as one call:
// this walks the partial-block paths of every context.
TEST_P(HashVectors, ChunkedInputGivesTheSameDigest)
{
    const HashVector& v = GetParam();
    // 63 and 65 lie on either side of the 64-byte block, and 127 is one short of the 128-byte
    // block, so the chunk edge drifts through the block from one call to the next.
    std::vector<size_t> chunks = {1, 3, 63, 65, 127};
    // At chunk 1 the million-byte row would take a million calls per context. With 4093 it takes
    // 245, the last one carrying 1308 bytes, and the edges still miss the block boundaries because
    // 4093 is odd.
    if (v.message.size() > 2000) {
        chunks = {4093};
    }
    for (size_t chunk : chunks) {
        // New contexts for each chunk size keep the state of one pass out of the next.
        SHA1 sha1;
        Sha256Context sha256;
        Sha512Context sha512;
        // An empty message never enters this loop, so the contexts are finished without input and
        // must still give the digest of the empty text.
        for (size_t at = 0; at < v.message.size(); at += chunk) {
            // The last chunk shrinks to what is left: 1000 bytes in chunks of 127 make seven full
            // chunks and one of 111.
            size_t n = std::min(chunk, v.message.size() - at);
            sha1.AddBytes(v.message.data() + at, n);
            sha256.Update(v.message.data() + at, n);
            sha512.Update(v.message.data() + at, n);
        }
        uint32_t words[5];
        // words has no initial value and the formatting below reads all five, so a failed digest
        // has to end the test here.
        ASSERT_TRUE(sha1.GetDigest(words));
        char hex1[41];
        // The padding to eight digits keeps leading zeros: the digest for 64 bytes starts with the
        // word 0098BA82. Five words make 40 digits, and hex1 has one more place for the NUL.
        snprintf(hex1, sizeof(hex1), "%08X%08X%08X%08X%08X", words[0], words[1], words[2], words[3], words[4]);
        EXPECT_EQ(std::string(hex1), v.sha1) << "chunk " << chunk;

        uint8_t d256[32];
        sha256.Final(d256);
        uint8_t d512[64];
        sha512.Final(d512);
        std::string h256, h512;
        char pair[3];
        for (uint8_t b : d256) {
            // Two digits per byte are needed even for small values: byte 01, which opens the
            // SHA-512 digest for 64 bytes, must not shrink to "1" and shift the rest.
            snprintf(pair, sizeof(pair), "%02x", b);
            h256 += pair;
        }
        for (uint8_t b : d512) {
            snprintf(pair, sizeof(pair), "%02x", b);
            h512 += pair;
        }
        EXPECT_EQ(h256, v.sha256) << "chunk " << chunk;
        EXPECT_EQ(h512, v.sha512) << "chunk " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(Fips180, HashVectors, testing::ValuesIn(kVectors),
                         [](const testing::TestParamInfo<HashVector>& info) {
                             // Gives names such as "message0_length3". The index is needed because
                             // two rows have 56 bytes and two have 112, and names within a suite
                             // must be unique.
                             return "message" + std::to_string(info.index) + "_length" +
                                    std::to_string(info.param.message.size());
                         });

TEST(HashCommands, CaseAndLengthOfTheTexts)
{
    std::string sha1 = OwnedText(EngineCommands::Sha1Hex("abc")).str();
    std::string sha256 = OwnedText(EngineCommands::Sha256Hex("abc")).str();
    std::string sha512 = OwnedText(EngineCommands::Sha512Hex("abc")).str();
    ASSERT_EQ(sha1.size(), 40u);
    EXPECT_EQ(sha256.size(), 64u);
    EXPECT_EQ(sha512.size(), 128u);
    // This works because the digest of "abc" contains letters; a text made of digits alone would
    // equal its own lower-case form.
    EXPECT_NE(sha1, Lower(sha1)) << "SHA-1 comes in upper case";
    EXPECT_EQ(sha256, Lower(sha256));
    EXPECT_EQ(sha512, Lower(sha512));
}

TEST(HashCommands, NullTextHashesAsEmpty)
{
    EXPECT_EQ(OwnedText(EngineCommands::Sha1Hex(nullptr)).str(), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
    EXPECT_EQ(OwnedText(EngineCommands::Sha256Hex(nullptr)).str(),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Sixteen digits are enough to recognise the digest of the empty text; the empty row of the
    // table compares it in full.
    EXPECT_EQ(OwnedText(EngineCommands::Sha512Hex(nullptr)).str().substr(0, 16), "cf83e1357eefb8bd");
}

TEST(HashCommands, HashesTheBytesAsPassed)
{
    // UTF-8 "\u00e9" (C3 A9) and the lone Windows-1252 byte E9 are different
    // inputs: nothing is converted before hashing.
    EXPECT_EQ(OwnedText(EngineCommands::Sha1Hex("\xC3\xA9")).str(), "BF15BE717AC1B080B4F1C456692825891FF5073D");
    // Conversion to UTF-8 before hashing would turn this byte into C3 A9 and give the digest
    // expected above.
    EXPECT_EQ(OwnedText(EngineCommands::Sha1Hex("\xE9")).str(), "1599E9FA41EC68C80230491902786BEE889F5BCB");
}

TEST(HashCommands, Sha1IntoAString)
{
    // Starts with a text so that replacing can be told from appending, which would leave 8 + 40 =
    // 48 characters.
    Utf8String destination("previous");
    EngineCommands::Sha1HexString("abc", destination);
    EXPECT_STREQ(destination.TextOrEmpty(), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(destination.CharCount(), 40);
    // The digits are ASCII, so bytes and characters agree, and the NUL is not counted.
    EXPECT_EQ(destination.ByteLength(), 40);
}

TEST(Sha1Object, InputAfterTheDigestCorruptsIt)
{
    SHA1 sha;
    sha.AddText("abc");
    uint32_t first[5];
    ASSERT_TRUE(sha.GetDigest(first));
    // The first word holds the first eight digits of the text form, A9993E36.
    EXPECT_EQ(first[0], 0xA9993E36u);

    uint32_t again[5];
    ASSERT_TRUE(sha.GetDigest(again)) << "a second read gives the same digest";
    EXPECT_EQ(again[4], first[4]);

    sha.AddBytes("", 0);
    EXPECT_TRUE(sha.GetDigest(again)) << "zero bytes change nothing";

    sha.AddBytes("d", 1);
    EXPECT_FALSE(sha.GetDigest(again));
    EXPECT_FALSE(sha.GetDigest(again)) << "stays corrupted";
    // Input through the other method must not lift the corrupted state either; only Reset below
    // does.
    sha.AddByte('e');
    EXPECT_FALSE(sha.GetDigest(again));

    // Reset has to clear the hash state as well as the corrupted mark. If old input remained, the
    // same three letters would not give the digest of "abc" again.
    sha.Reset();
    sha.AddByte('a').AddByte('b').AddByte('c');
    ASSERT_TRUE(sha.GetDigest(again));
    EXPECT_EQ(again[0], 0xA9993E36u);
    EXPECT_EQ(again[4], 0x9CD0D89Du);
}

TEST(Sha1Object, ChainedTextAndStreamForms)
{
    SHA1 sha;
    // Null text must add nothing and still return the object, so the chain goes on and amounts to
    // "abc".
    sha.AddText("ab").AddText(nullptr).AddText("c");
    uint32_t digest[5];
    ASSERT_TRUE(sha.GetDigest(digest));
    EXPECT_EQ(digest[0], 0xA9993E36u);

    SHA1 streamed;
    // The single character must enter as the byte 'b' itself, not as the digits "98", or the two
    // digests would differ.
    streamed << "a" << static_cast<unsigned char>('b') << "c";
    uint32_t other[5];
    ASSERT_TRUE(streamed.GetDigest(other));
    EXPECT_EQ(std::memcmp(digest, other, sizeof(digest)), 0);
}

TEST(Sha1Object, WorksThroughTheBaseDeleter)
{
    std::unique_ptr<SHA1> sha = std::make_unique<SHA1>();
    sha->AddText("abc");
    uint32_t digest[5];
    EXPECT_TRUE(sha->GetDigest(digest));
}

struct DeviceIdVector {
    uint32_t serial;
    const char* id;
};

// SHA-1 of the serial's four bytes, least significant first.
const DeviceIdVector kDeviceIds[] = {
    {0x12345678u, "C0C619003E6CC5C51C1802BF771C064E366950D8"},
    {0x00000000u, "9069CA78E7450A285173431B3E52C5C25299E473"},
    {0x07C36E7Bu, "B3FF58BBF930AE2E17CCF363C61F8E385D11B232"},
};

TEST(DeviceId, IsSha1OfTheSerialLittleEndian)
{
    for (const DeviceIdVector& v : kDeviceIds) {
        char id[kDeviceIdLength + 1];
        // For 0x12345678 the hashed bytes are 78 56 34 12. id has room for the 40 digits and the
        // NUL.
        DeviceIdFromSerial(v.serial, id);
        EXPECT_STREQ(id, v.id) << std::hex << v.serial;
    }
}

TEST(DeviceId, CommandGivesThisVolumesIdentifierEveryTime)
{
    char expected[kDeviceIdLength + 1];
    // The expected text is computed from the serial of the machine running the test, so no fixed
    // identifier is needed here.
    DeviceIdFromSerial(PlatformGetVolumeSerial(), expected);
    OwnedText first(EngineCommands::GetDeviceIDText());
    OwnedText second(EngineCommands::GetDeviceIDText());
    EXPECT_EQ(first.str(), expected);
    EXPECT_EQ(first.str(), second.str());
    ASSERT_EQ(first.str().size(), 40u);
    Utf8String twin;
    EXPECT_TRUE(EngineCommands::GetDeviceIDTwin(twin));
    EXPECT_EQ(std::string(twin.TextOrEmpty()), first.str());
    // The old content shows that the command overwrites its destination; twin above starts out
    // never set.
    Utf8String platform("previous");
    EXPECT_TRUE(EngineCommands::GetDeviceID(platform));
    EXPECT_EQ(std::string(platform.TextOrEmpty()), first.str());
    // The string returned by str() is bound once and lives for the whole loop.
    for (char c : first.str()) {
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << c;
    }
}

} // namespace
