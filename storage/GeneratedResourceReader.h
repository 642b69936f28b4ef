// Fills the framework's enciphered-atlas seam with the copies kept under "generated/".
#pragma once

#include "framework/resources/CryptoResourceReader.h"

class GeneratedResourceReader : public CryptoResourceReader {
public:
    std::string plistData(const std::string& path) override;
    engine::Texture2D* texture(const std::string& path) override;

    // The process-wide reader, installed into the seam (the launch sequence calls this once).
    static void install();
};
