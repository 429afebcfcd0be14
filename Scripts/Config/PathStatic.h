#pragma once

#include <string>

// Paths of the built-in tables and texts, and of the persistent cache folders.
class PathStatic {
public:
    PathStatic() = delete;

    // Paths inside the application's built-in resources.
    class Resources {
    public:
        Resources() = delete;
        static const std::string& CONFIG();
        static const std::string& TEXTDATA();
        static const std::string& NATIVESCENECONFIG();
        static const std::string& LOCALDATACONFIG();
        static const std::string& RASTERTYPECONFIG();
        static const std::string& OLDALLRASTERDATA();
        static const std::string& ChangeNickname();
        static const std::string& MainListData();
        static const std::string& RASTERSETDATA();
    };

    // The persistent data folder and the cache folders below it. Computed on first use from the device's data
    // folder and kept; the engine's static reset drops them, so a fresh device folder is picked up.
    class PersistentDataPath {
    public:
        PersistentDataPath() = delete;
        static std::string PERSISTENTDATA();
        static std::string DATAPACKET();
        static std::string BUNDLE();
        // Reserved for asset-package data; nothing reads it and the boot does not create it.
        static std::string ASSETPACKAGE();
        static std::string VIDEOFILE();
        static std::string AUDIOFILE();
        static std::string TEXTUREFILE();
        static std::string TEXTFILE();
        static std::string OTHERFILE();
    };
};
