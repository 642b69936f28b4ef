// Reading and writing the system's XML documents and their light XOR container.
#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

// Container: key byte k, payload length n (unsigned 32-bit little-endian), n payload bytes XOR k.
// A key of 255 draws a fresh random key (the low byte of lrand48()).
std::string encode(const std::string& bytes, int key = 255);
// True when the data is at least 5 bytes long and holds exactly the length its header states.
bool isEncodedData(const std::string& data);
// The payload of a container; empty for anything isEncodedData rejects.
std::string decode(const std::string& data);

// The whole file (through the engine's lookup, else straight from the file system), unwrapped
// when it is a container.
std::string readFromFile(const std::string& path);
// Replaces the file with the container of `bytes`. A temporary file in the same directory is
// written, synced and renamed over the target, so a crash leaves the old or the new file.
void appendToFile(const std::string& path, const std::string& bytes);

// The parsed document; an unreadable or broken file gives an empty one. A file that is there
// but does not parse logs "cannot parce file [path] at byte N: reason"; a missing one is silent.
std::shared_ptr<pugi::xml_document> loadDoc(const std::string& path);
std::shared_ptr<pugi::xml_document> loadDoc(const std::string& ignored, const std::string& path);
// An empty document that describeElement names after `path`, for a copy of that file.
std::shared_ptr<pugi::xml_document> newDoc(const std::string& path);
// Whether loadDoc found the document's file but could not parse it (and said so).
bool isDamagedDocument(const pugi::xml_node& node);
// Names an element of a document loadDoc read, for log lines about its values:
// "[ini/maps/map0.xml] /map/waves/wave at byte 1234". The file or the byte is left out when
// not known (a document built in memory, a copy, an element added after parsing).
std::string describeElement(const pugi::xml_node& element);
// Writes the document without declaration, indentation or line breaks through appendToFile.
void saveDoc(const std::string& path, const pugi::xml_document& doc);

// The engine finds `path`, or for "ini/<name>.xml" the protected form "dat/<name>.dat".
bool isFileExist(const std::string& path);
// Appends `text` to "log.txt".
void fileLog(const std::string& text);
