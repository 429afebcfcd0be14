#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "HotUpdate/Strabismus/StrabismusCommon/VoiceList.h"
#include "Scripts/View/Skins/SkinPicker.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class Dropdown;
class GameObject;
class RectTransform;
class Sprite;
class Transform;
}  // namespace Engine

class ST_GameManager;
class ST_item;

// One step of the sequence: a point of a line, its picture, how long the picture rests there.
struct StItem {
    std::shared_ptr<Engine::Sprite> sp;
    int index = 0;
    int time = 0;
    Engine::Vector2 v2;
    std::string name;
    std::shared_ptr<Engine::AudioClip> audioClip;
    Engine::Handle<ST_GameManager> gameManage;
};

// The squint training: the eye and direction pick three clock diameters (lines A, B, C) and the end each starts at;
// the stage picks the rest at each of a line's 12 points. The picture jumps out and back along each line for the
// row's number of trips, resting 10 s at the start between trips, and after line C begins again with line A, until
// the scene is left.
class ST_GameManager : public Engine::Component {
public:
    struct ST_Connet {
        int ACount = 0;
        int BCount = 0;
        int CCount = 0;
    };
    struct ST_Time {
        std::vector<int> times;
    };
    static constexpr const char* kSkinKey = "ST_DropdownSkin";
    static constexpr int kLinePoints = 12;
    static constexpr int kRestSeconds = 10;
    // The stage whose zero rests skip points at the start of every line.
    static constexpr int kSkippingStage = 2;

    // Row d: the right eye with direction d; row d + 6: the left eye.
    std::vector<ST_Connet> sT_Connets;
    std::vector<ST_Time> sT_Times;
    std::array<Engine::Handle<Engine::GameObject>, 2> ImgTrainLR;
    // Items 2, 3, 5, 6 and 7: the middle of the right edge, the bottom-right, bottom-left, middle of the left edge
    // and top-left of the drawing area.
    std::vector<Engine::Handle<Engine::Transform>> UICanvasPos;
    // The voices of lines A, B and C, then the rest voice.
    std::vector<std::shared_ptr<Engine::AudioClip>> SoundClips;
    // Eye, skin, direction (0 to 5), stage.
    std::array<Engine::Handle<Engine::Dropdown>, 4> Dropdowns;
    Engine::Handle<ST_item> STItem;
    // The set-up and the eye hint the set-up button leads to.
    Engine::Handle<Engine::GameObject> PanelMain, PanelHint;
    int PosDuan = 11;
    int BianDuan = 5;
    int QuBianDuan = 3;
    SkinPicker Picker{{.StoredKey = kSkinKey, .TakeFirst = 12}};

    void Start() override;

    void But_StartGame();
    void InitFromData(int eye, int from);
    void BtnEyeStart();
    void ImageCreate();
    void XiYiGe();
    void LoadScene();
    int Is_CreatST_item_count() const;

    std::vector<Engine::Vector2> Pos_7_1_Pos(bool isNoFrom) const;
    std::vector<Engine::Vector2> Pos_8_2_Pos(bool isNoFrom) const;
    std::vector<Engine::Vector2> Pos_9_3_Pos(bool isNoFrom) const;
    std::vector<Engine::Vector2> Pos_10_4_Pos(bool isNoFrom) const;
    std::vector<Engine::Vector2> Pos_11_5_Pos(bool isNoFrom) const;

    const std::vector<StItem>& Steps() const { return _stItems; }
    const std::map<int, std::vector<Engine::Vector2>>& ThreeLineData() const { return _threeLineData; }
    const ST_Connet& Connet() const { return _sTConnet; }

private:
    void SkinBundleLoaded(SkinPicker::Pictures pictures);
    void CreatST_item(int id, int count, const std::string& str, std::shared_ptr<Engine::AudioClip> audio);
    void CreatItem(int id, int index, const std::string& str, std::shared_ptr<Engine::AudioClip> audio, int t);
    // Point n of a line, from the drawing area's reference points and the picture's size.
    template <class Point>
    std::vector<Engine::Vector2> Line(bool isNoFrom, Point point) const;

    std::vector<StItem> _stItems;
    std::map<int, std::vector<Engine::Vector2>> _threeLineData;
    std::vector<std::shared_ptr<Engine::Sprite>> _skinList;
    std::vector<int> _times;
    ST_Connet _sTConnet;
    int _trai = 0;
    int _index = 0;
};
