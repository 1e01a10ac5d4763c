// The runner's hidden work object: the loaded picture, the canvas picBuff and
// the candidate list, with the steps that make one picture the wallpaper.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "DesktopRules.h"
#include "ExclusionFormat.h"
#include "HistoryFormat.h"
#include "Picture.h"
#include "RunnerRules.h"
#include "ScreenPlan.h"
#include "Screens.h"
#include "ShapeMatch.h"
#include "ShuffleRound.h"
#include "SizeClass.h"
#include "SizesFormat.h"
#include "WpConfig.h"

class KivoError;

// True when the error says that the picture it names cannot be loaded (opened,
// decoded, sized or read), so that another may be tried in its place.
bool IsPictureFault(const KivoError& error);

// The folder by which the history knows a folder setting's round (RoundOf): the
// key of the folder that its walk searches, so that one folder written with and
// without its trailing backslash, or in another case, has one round.
uint64_t RoundFolderKey(const std::string& folder);

class frmWallpaper {
 public:
  frmWallpaper() = default;
  // A form whose pictures are opened through open instead of the platform's decoder lookup.
  explicit frmWallpaper(DecoderOpener open) : openDecoder_(std::move(open)) {}

  // Walks Folder into lstFiles (while Windows is dark, DarkFolder when it gives a
  // picture not excluded), less the pictures excluded, and applies one entry
  // drawn with equal chance, with Shuffle 1 among those not yet shown in the
  // history's round, which it then updates; pictures that cannot be loaded are
  // passed over. Under Screens 2 on monitors of both shapes each monitor draws
  // among the pictures of its own (ShapesToDraw). Returns the pictures shown (as
  // ApplyWallpaper does); none, with nothing done, when no picture is found.
  std::vector<std::wstring> ChangeRandom(const WpConfig& config, HistoryRecord& history, bool dark,
                                         const ExcludedSet& excluded);

  // Loads the picture, writes the next temporary bitmap, records and reloads
  // the wallpaper, then deletes the previous temporary file. Under Screens 2 the
  // other monitors' pictures are drawn from lstFiles (PicturesForScreens).
  // Returns the picture of each monitor, the primary's first, or path alone when
  // it went everywhere.
  std::vector<std::wstring> ApplyWallpaper(const WpConfig& config, const std::wstring& path);

  // Applies again the pictures of a change that the history kept, with today's
  // settings: each on its monitor under Screens 2, else the first everywhere.
  // Returns the pictures shown, as ApplyWallpaper does.
  std::vector<std::wstring> ApplyChange(const WpConfig& config,
                                        const std::vector<std::wstring>& pictures);

  // Releases the loaded picture and the samples read from it; harmless when there is none.
  void Unload() noexcept;

  // The walk and the draws of the random change, and the loading and writing of
  // one picture, also used alone by the tests and the benchmarks.

  // Clears list and walks folder, less one trailing backslash; returns ScanFolder's status.
  // folder is in the ANSI code page, as the settings file keeps it.
  int32_t ListImages(std::vector<std::wstring>& list, const std::string& folder,
                     const PictureKinds& kinds = {}, std::vector<FileStamp>* stamps = nullptr);

  // Appends the paths of folder's pictures of the kinds taken (BMP and JPG by
  // default), depth first, until list holds 32766. 0 when folder was searched; -1
  // when its path is 260 UTF-16 units or more or the search cannot start.
  // Every path is the long UTF-16 one, whatever characters its names have. Passed
  // over: files whose path is 260 units or more, cloud-only and offline files, the
  // system's recycle bins and volume information, and links leading back to a
  // folder being walked. With stamps, each path's file as the search met it is
  // appended there too.
  int32_t ScanFolder(std::vector<std::wstring>& list, const std::wstring& folder,
                     const PictureKinds& kinds = {}, std::vector<FileStamp>* stamps = nullptr);

  // Takes out of left, entries of lstFiles, one drawn with equal chance by the
  // program's generator, among those that fit when any does; nothing when left is empty.
  std::optional<int32_t> PickRandomFile(std::vector<int32_t>& left, const Fits& fits = {}) const;

  // Makes the file the loaded picture; throws KivoError when it cannot be decoded.
  void LoadPicture(const std::wstring& path);

  // Writes the wallpaper bitmap for a mode to path; returns the mode to record.
  // A bitmap that would be larger than the screen is cut or scaled to it, and
  // Fill is always composed at its size (PlanForScreen).
  // With AutoDesktopColor = 1 the edge samples of the recorded mode are read on the way.
  int32_t RenderWallpaper(const WpConfig& config, int32_t mode, const std::string& path);

  // What a bitmap over several monitors asks of the desktop: its layout, and the
  // edge colour of the primary monitor's picture for its composition.
  struct ScreensResult {
    DesktopLayout Layout;
    int32_t EdgeColor;
  };

  // Writes to bitmapPath one bitmap of the virtual screen: each monitor's
  // rectangle gets the composition of its picture for its own size,
  // picturePaths[i] for screens.Monitors[i], the loaded picture's path first;
  // what no monitor shows is black. Monitors of one size that show one picture
  // are composed in one pass over it. With Screens 3 the loaded picture is
  // composed once for the virtual screen's size, its mode, size class and edge
  // colour those of one screen of that size, and each monitor shows its part. Every picture is
  // opened before the file is created, so one that cannot be leaves every file as it was.
  ScreensResult RenderScreens(const WpConfig& config, const ScreenSet& screens,
                              const std::vector<std::wstring>& picturePaths,
                              const std::string& bitmapPath);

  // The candidate list of the random change, in the order the walk met the files.
  std::vector<std::wstring> lstFiles;

 private:
  // Applies the picture of an entry of lstFiles drawn from left with equal chance.
  // One that cannot be loaded (or, under Screens 2, whose monitors' pictures
  // include one that cannot) is passed over: the failed entry goes into
  // passedOver, and the change is made again without it, drawing from the rest
  // of left when the drawn picture itself failed; with the shuffle's round the
  // draw is the round's, which counts a failed picture as shown. Returns the
  // pictures shown, as ApplyWallpaper does, or none when left is empty; when none
  // can be, throws the first failure, with the number passed over.
  // Each monitor draws what shapes lets it (ChangeShapes::For).
  std::vector<std::wstring> ApplyFirstLoadable(const WpConfig& config, std::vector<int32_t> left,
                                               std::vector<int32_t>& passedOver,
                                               std::optional<ShuffleRound>& round,
                                               const ChangeShapes& shapes);

  // The picture of each of count monitors: first on all of them, except that
  // Screens 2 draws the others from lstFiles less the entries passed over, no two
  // alike while it has enough, from round when there is one, each among the
  // entries that shapes lets its monitor draw.
  std::vector<std::wstring> PicturesForScreens(const WpConfig& config, const std::wstring& first,
                                               size_t count, const std::vector<int32_t>& passedOver,
                                               ShuffleRound* round,
                                               const ChangeShapes& shapes = {});

  // The shapes that a random change over lstFiles matches: under Screens 2 on
  // monitors not all of one shape, each entry's from the kept sizes or its
  // header, the kept sizes then written back; else none.
  ChangeShapes ShapesToDraw(const WpConfig& config, const std::vector<FileStamp>& stamps) const;

  // The temporary file to write now and the one to delete at the end (or empty).
  void ChooseTempFiles(std::string& next, std::string& previous) const;

  // The loaded picture's size class against the screen.
  SizeClass ClassifySize() const;

  // Builds in picBuff the tile whose tiling centres one whole copy of the picture.
  void ComposeTileCenter();

  // Builds in picBuff the picture inside bars that give it the screen's proportions;
  // with autoColor = 1 the bars take EdgeColor(2), else the back colour stays.
  void ComposeStretchAspect(int32_t autoColor);

  // The average colour of the picture's edges that count for the display mode;
  // samples that writing the wallpaper read are not read again.
  int32_t EdgeColor(int32_t mode) const;

  // Sets the desktop background to EdgeColor(mode); returns what SetDesktopColor returns.
  int32_t ApplyDesktopColor(int32_t mode) const;

  // Writes the loaded picture's composition for one monitor into placed, as a
  // bitmap of the monitor's size; returns the edge colour of its recorded mode.
  int32_t WriteScreen(const WpConfig& config, const PixelRect& screen, ByteSink& placed);
  // Writes the loaded picture's composition for a screen of screen's size at the
  // parts of the plan's file of the monitors of pass; returns the edge colour of
  // WriteScreen.
  int32_t WritePass(const WpConfig& config, const PixelRect& screen, const ScreensPlan& plan,
                    const std::vector<size_t>& pass, ByteStore& file, const BmpLayout& layout);
  // PlanForScreen on the primary screen for the loaded picture.
  std::optional<ScreenPlan> PlanForPrimary(int32_t mode) const;
  // Writes plan's bitmap of the loaded picture, laid out by layout, into file,
  // scaling the picture where the plan does; back fills what the part shown
  // leaves. Returns the picture's colours at samples.
  std::vector<int32_t> WritePlanned(const ScreenPlan& plan, const BitmapJob::BackFill& back,
                                    const std::vector<SamplePoint>& samples,
                                    const BmpLayout& layout, ByteSink& file) const;
  std::vector<SamplePoint> EdgePoints(int32_t mode) const;
  // The picture of each of count monitors, the primary's first.
  using ScreenPictures = std::function<std::vector<std::wstring>(size_t count)>;
  // ApplyWallpaper with the pictures of the monitors after the first taken from pictures.
  std::vector<std::wstring> Apply(const WpConfig& config, const std::wstring& path,
                                  const ScreenPictures& pictures);
  // An entry of lstFiles drawn from the shuffle's round; nothing when none is left.
  static std::optional<int32_t> DrawFromRound(ShuffleRound& round, const Fits& fits = {});

  DecoderOpener openDecoder_ = OpenDecoderFromFile;
  Picture picture_;
  Canvas picBuff;
  // The loaded picture's colours at edgePoints_, read while its wallpaper was written.
  std::vector<SamplePoint> edgePoints_;
  std::vector<int32_t> edgeColors_;
};
