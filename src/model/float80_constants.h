// The constants of the elementary functions as 80-bit bit patterns:
// {significand, sign and biased exponent}, each the nearest value to the
// real constant (or to what the parts before it leave of it). Made by
// tools/make_float80_constants.py; do not edit.
#ifndef QELN_MODEL_FLOAT80_CONSTANTS_H_
#define QELN_MODEL_FLOAT80_CONSTANTS_H_

#include <cstdint>

namespace model::constants {

struct Bits80 {
  uint64_t significand;
  uint16_t sign_exponent;
};

// π/2 in extended precision, as the arctangent needs it.
inline constexpr Bits80 kHalfPi = {0xc90fdaa22168c235, 0x3fff};
// log₂ e, and what it leaves.
inline constexpr Bits80 kLog2E = {0xb8aa3b295c17f0bc, 0x3fff};
inline constexpr Bits80 kLog2ELow = {0x82f0025f2dc582ee, 0xbfbe};
// ln 2, and what it leaves.
inline constexpr Bits80 kLn2 = {0xb17217f7d1cf79ac, 0x3ffe};
inline constexpr Bits80 kLn2Low = {0xd871319ff0342543, 0xbfbc};
// 64/ln 2 to choose the step of the exponential, and ln 2/64 in two
// parts, the first of 42 bits so that its product with a step number
// below 2^21 is exact.
inline constexpr Bits80 kSixtyFourOverLn2 = {0xb8aa3b295c17f0bc, 0x4005};
inline constexpr Bits80 kLn2Over64High = {0xb17217f7d1c00000, 0x3ff8};
inline constexpr Bits80 kLn2Over64Low = {0xf79abc9e3b39803f, 0x3fcc};
// 2/π, to choose the quadrant.
inline constexpr Bits80 kTwoOverPi = {0xa2f9836e4e44152a, 0x3ffe};
// π/2 in four parts; the first three have 33 bits, so that their products
// with a quadrant number below 2^31 are exact.
inline constexpr Bits80 kHalfPiPart1 = {0xc90fdaa200000000, 0x3fff};
inline constexpr Bits80 kHalfPiPart2 = {0x85a308d300000000, 0x3fdd};
inline constexpr Bits80 kHalfPiPart3 = {0x98cc517000000000, 0x3fba};
inline constexpr Bits80 kHalfPiPart4 = {0xdc1cd129024e088a, 0x3f97};

// 1/n! for n = 0 to 25.
inline constexpr Bits80 kInverseFactorial[26] = {
    {0x8000000000000000, 0x3fff},
    {0x8000000000000000, 0x3fff},
    {0x8000000000000000, 0x3ffe},
    {0xaaaaaaaaaaaaaaab, 0x3ffc},
    {0xaaaaaaaaaaaaaaab, 0x3ffa},
    {0x8888888888888889, 0x3ff8},
    {0xb60b60b60b60b60b, 0x3ff5},
    {0xd00d00d00d00d00d, 0x3ff2},
    {0xd00d00d00d00d00d, 0x3fef},
    {0xb8ef1d2ab6399c7d, 0x3fec},
    {0x93f27dbbc4fae397, 0x3fe9},
    {0xd7322b3faa271c7f, 0x3fe5},
    {0x8f76c77fc6c4bdaa, 0x3fe2},
    {0xb092309d43684be5, 0x3fde},
    {0xc9cba54603e4e906, 0x3fda},
    {0xd73f9f399dc0f88f, 0x3fd6},
    {0xd73f9f399dc0f88f, 0x3fd2},
    {0xca963b81856a5359, 0x3fce},
    {0xb413c31dcbecbbde, 0x3fca},
    {0x97a4da340a0ab926, 0x3fc6},
    {0xf2a15d201011283d, 0x3fc1},
    {0xb8dc77b6e7ab8c5f, 0x3fbd},
    {0x8671cb6dbfc294a3, 0x3fb9},
    {0xbb0da098b1c0cecc, 0x3fb4},
    {0xf96780cb97abbe65, 0x3faf},
    {0x9f9e66e8b2fd46a7, 0x3fab},
};
// 1/n for n = 0 (unused) to 31.
inline constexpr Bits80 kInverse[32] = {
    {0, 0},
    {0x8000000000000000, 0x3fff},
    {0x8000000000000000, 0x3ffe},
    {0xaaaaaaaaaaaaaaab, 0x3ffd},
    {0x8000000000000000, 0x3ffd},
    {0xcccccccccccccccd, 0x3ffc},
    {0xaaaaaaaaaaaaaaab, 0x3ffc},
    {0x9249249249249249, 0x3ffc},
    {0x8000000000000000, 0x3ffc},
    {0xe38e38e38e38e38e, 0x3ffb},
    {0xcccccccccccccccd, 0x3ffb},
    {0xba2e8ba2e8ba2e8c, 0x3ffb},
    {0xaaaaaaaaaaaaaaab, 0x3ffb},
    {0x9d89d89d89d89d8a, 0x3ffb},
    {0x9249249249249249, 0x3ffb},
    {0x8888888888888889, 0x3ffb},
    {0x8000000000000000, 0x3ffb},
    {0xf0f0f0f0f0f0f0f1, 0x3ffa},
    {0xe38e38e38e38e38e, 0x3ffa},
    {0xd79435e50d79435e, 0x3ffa},
    {0xcccccccccccccccd, 0x3ffa},
    {0xc30c30c30c30c30c, 0x3ffa},
    {0xba2e8ba2e8ba2e8c, 0x3ffa},
    {0xb21642c8590b2164, 0x3ffa},
    {0xaaaaaaaaaaaaaaab, 0x3ffa},
    {0xa3d70a3d70a3d70a, 0x3ffa},
    {0x9d89d89d89d89d8a, 0x3ffa},
    {0x97b425ed097b425f, 0x3ffa},
    {0x9249249249249249, 0x3ffa},
    {0x8d3dcb08d3dcb08d, 0x3ffa},
    {0x8888888888888889, 0x3ffa},
    {0x8421084210842108, 0x3ffa},
};

// 2^(j/64) for j = 0 to 63, as a value and what it leaves.
inline constexpr Bits80 kTwoToTheJ64[64][2] = {
    {{0x8000000000000000, 0x3fff}, {0x0000000000000000, 0x0000}},
    {{0x8164d1f3bc030773, 0x3fff}, {0xf7caca4f7a29bde9, 0x3fbe}},
    {{0x82cd8698ac2ba1d7, 0x3fff}, {0xf8a91d6d19482ffd, 0x3fbd}},
    {{0x843a28c3acde4046, 0x3fff}, {0xd7c976509fe8ac10, 0x3fbc}},
    {{0x85aac367cc487b15, 0x3fff}, {0xe8da91cf7aacf938, 0xbfbd}},
    {{0x871f61969e8d1010, 0x3fff}, {0xe85c9f15ed4aa559, 0x3fbd}},
    {{0x88980e8092da8527, 0x3fff}, {0xbbf1aed9318ceac6, 0x3fbe}},
    {{0x8a14d575496efd9a, 0x3fff}, {0x80ca1d92c3680c22, 0x3fbb}},
    {{0x8b95c1e3ea8bd6e7, 0x3fff}, {0x8373af14eb586dfd, 0xbfba}},
    {{0x8d1adf5b7e5ba9e6, 0x3fff}, {0x967096d2e37ca594, 0xbfbe}},
    {{0x8ea4398b45cd53c0, 0x3fff}, {0xb70051321e0f5317, 0x3fbd}},
    {{0x9031dc431466b1dc, 0x3fff}, {0xeeb02950929d0fc5, 0x3fbe}},
    {{0x91c3d373ab11c336, 0x3fff}, {0xfd6d8e0ae5ac9d82, 0x3fbb}},
    {{0x935a2b2f13e6e92c, 0x3fff}, {0xb319afc589b6c463, 0xbfbd}},
    {{0x94f4efa8fef70961, 0x3fff}, {0xba2beb4495477951, 0x3fbd}},
    {{0x96942d3720185a00, 0x3fff}, {0x91d536d07538458a, 0x3fbe}},
    {{0x9837f0518db8a96f, 0x3fff}, {0x8d5a46305c85eded, 0x3fbe}},
    {{0x99e0459320b7fa65, 0x3fff}, {0xde7bc9a65a501a8c, 0xbfbc}},
    {{0x9b8d39b9d54e5539, 0x3fff}, {0xbaafd0bab86781c2, 0xbfbe}},
    {{0x9d3ed9a72cffb751, 0x3fff}, {0x86dacc3ebc5993d4, 0xbfbd}},
    {{0x9ef5326091a111ae, 0x3fff}, {0xbeddc1ec288c045d, 0xbfbe}},
    {{0xa0b0510fb9714fc2, 0x3fff}, {0xc96e3cf6d87ecd4c, 0x3fbc}},
    {{0xa27043030c496819, 0x3fff}, {0xc90bf620fe6042b1, 0xbfbe}},
    {{0xa43515ae09e6809e, 0x3fff}, {0xd1db4831781e1eec, 0x3fbb}},
    {{0xa5fed6a9b15138ea, 0x3fff}, {0xe5ebfb10b88380d9, 0x3fbc}},
    {{0xa7cd93b4e965356a, 0x3fff}, {0xc2749655f8c11aa2, 0xbfbe}},
    {{0xa9a15ab4ea7c0ef8, 0x3fff}, {0xa83c49d86a63f4e6, 0x3fbe}},
    {{0xab7a39b5a93ed337, 0x3fff}, {0xcb004764eb3c00f3, 0x3fbe}},
    {{0xad583eea42a14ac6, 0x3fff}, {0x93015191eb345d89, 0x3fbe}},
    {{0xaf3b78ad690a4375, 0x3fff}, {0x8367bf8cd132bf35, 0xbfbd}},
    {{0xb123f581d2ac2590, 0x3fff}, {0xf05f902d25bd44e3, 0xbfbe}},
    {{0xb311c412a9112489, 0x3fff}, {0xfb3c5371e6294670, 0x3fbd}},
    {{0xb504f333f9de6484, 0x3fff}, {0xb2fb1366ea957d3e, 0x3fbe}},
    {{0xb6fd91e328d17791, 0x3fff}, {0xe2cbe1bbaa834b3f, 0x3fba}},
    {{0xb8fbaf4762fb9ee9, 0x3fff}, {0xdc3cbbc2b35b2d0d, 0x3fbc}},
    {{0xbaff5ab2133e45fb, 0x3fff}, {0xe9aa33a48b270718, 0x3fbe}},
    {{0xbd08a39f580c36bf, 0x3fff}, {0xaefdc09325e0a10c, 0xbfbe}},
    {{0xbf1799b67a731083, 0x3fff}, {0xbf517aa1a07a3d7b, 0xbfbc}},
    {{0xc12c4cca66709456, 0x3fff}, {0xf88afab34a010f6b, 0x3fbe}},
    {{0xc346ccda24976407, 0x3fff}, {0x83b21584a2e0e90a, 0x3fbd}},
    {{0xc5672a115506dadd, 0x3fff}, {0xf8ab432593767cde, 0x3fbd}},
    {{0xc78d74c8abb9b15d, 0x3fff}, {0xfb17471a24ff6207, 0xbfbd}},
    {{0xc9b9bd866e2f27a3, 0x3fff}, {0xfe3c0dabf5dd2d04, 0xbfbe}},
    {{0xcbec14fef2727c5d, 0x3fff}, {0xb6f8370ba1409231, 0xbfbb}},
    {{0xce248c151f8480e4, 0x3fff}, {0xee53e3835069c895, 0xbfbc}},
    {{0xd06333daef2b2595, 0x3fff}, {0xa4ae8e6a996cabf8, 0xbfbd}},
    {{0xd2a81d91f12ae45a, 0x3fff}, {0x912472be1ef20143, 0x3fbc}},
    {{0xd4f35aabcfedfa1f, 0x3fff}, {0xb243bdff4c4c58b5, 0x3fbe}},
    {{0xd744fccad69d6af4, 0x3fff}, {0xe69a2ee640b4ff78, 0x3fbd}},
    {{0xd99d15c278afd7b6, 0x3fff}, {0xbc6109ae0f6a2a20, 0xbfb8}},
    {{0xdbfbb797daf23755, 0x3fff}, {0xf610356a78a6a991, 0x3fbd}},
    {{0xde60f4825e0e9124, 0x3fff}, {0x8be174985ee65e9c, 0xbfbd}},
    {{0xe0ccdeec2a94e111, 0x3fff}, {0xcb12a091ba667944, 0x3fba}},
    {{0xe33f8972be8a5a51, 0x3fff}, {0x9bfe90795980eecf, 0x3fbb}},
    {{0xe5b906e77c8348a8, 0x3fff}, {0xf2f47a5276dd8765, 0x3fbc}},
    {{0xe8396a503c4bdc68, 0x3fff}, {0xf22f21a158e18fbc, 0x3fbe}},
    {{0xeac0c6e7dd24392f, 0x3fff}, {0xbf4a29323e46ac15, 0xbfbd}},
    {{0xed4f301ed9942b84, 0x3fff}, {0xc01a5b6d4c97f624, 0x3fbe}},
    {{0xefe4b99bdcdaf5cb, 0x3fff}, {0x8cac39ed291b7226, 0x3fbe}},
    {{0xf281773c59ffb13a, 0x3fff}, {0xbb3fab19b85c2da7, 0xbfbc}},
    {{0xf5257d152486cc2c, 0x3fff}, {0xf73a18f5db301f87, 0x3fbe}},
    {{0xf7d0df730ad13bb9, 0x3fff}, {0xb795b494f8248a8b, 0xbfb8}},
    {{0xfa83b2db722a033a, 0x3fff}, {0xf84b762862baff99, 0x3fbe}},
    {{0xfd3e0c0cf486c175, 0x3fff}, {0xf5818b4d9c3e23fa, 0xbfbe}},
};

// arctan(j/16) for j = 0 to 16, as a value and what it leaves.
inline constexpr Bits80 kArctanJ16[17][2] = {
    {{0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}},
    {{0xffaaddb967ef4e37, 0x3ffa}, {0xd361b48fc747cabb, 0xbfb8}},
    {{0xfeadd4d5617b6e33, 0x3ffb}, {0xdda19d8305ddc422, 0xbfb9}},
    {{0xbdcbda5e72d81134, 0x3ffc}, {0xf6169f103938e90f, 0x3fbb}},
    {{0xfadbafc96406eb15, 0x3ffc}, {0xdb8f3debef442fcb, 0x3fbb}},
    {{0x9b13b9b83f5e5e6a, 0x3ffd}, {0xe9512d9cb6143360, 0xbfbb}},
    {{0xb7b0ca0f26f78474, 0x3ffd}, {0xeab9bdba460376fa, 0xbfbc}},
    {{0xd327761e611fe5b6, 0x3ffd}, {0x84f92bd2003ce26d, 0x3fbc}},
    {{0xed63382b0dda7b45, 0x3ffd}, {0xdfc88bd978751a07, 0x3fbc}},
    {{0x832bf4a6d9867e2a, 0x3ffe}, {0x96d41396c34a2b82, 0x3fbd}},
    {{0x8f005d5ef7f59f9b, 0x3ffe}, {0xb906bc2ccb886e8f, 0x3fbd}},
    {{0x9a2f80e671bdda20, 0x3ffe}, {0x844df1c4409fe77a, 0x3fbd}},
    {{0xa4bc7d1934f70924, 0x3ffe}, {0xcd43f9522bed64f7, 0x3fbb}},
    {{0xaeac4c38b4d8c080, 0x3ffe}, {0xa392f179f2903850, 0x3fbb}},
    {{0xb8053e2bc2319e74, 0x3ffe}, {0xd3496ab7bd6eef0b, 0xbfbc}},
    {{0xc0ce85b8ac526641, 0x3ffe}, {0xec453a7722da0bb6, 0xbfbd}},
    {{0xc90fdaa22168c235, 0x3ffe}, {0xece675d1fc8f8cbb, 0xbfbc}},
};

}  // namespace model::constants

#endif  // QELN_MODEL_FLOAT80_CONSTANTS_H_
