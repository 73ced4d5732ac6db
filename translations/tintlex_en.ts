<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>tintlex</name>
    <message>
        <location filename="../src/core/gradient/gradient_settings.h" line="47"/>
        <source>交互ﾊﾟﾀｰﾝ</source>
        <translation>Alternating pattern</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/gradient_settings.h" line="43"/>
        <location filename="../src/core/gradient/gradient_settings.h" line="45"/>
        <location filename="../src/core/gradient/gradient_settings.h" line="49"/>
        <source>ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ</source>
        <translation>Gradient pattern</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/pattern_gallery.cpp" line="46"/>
        <source>%1 パターン %2</source>
        <translation>%1, pattern %2</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/pattern_gallery.cpp" line="98"/>
        <source>選択中</source>
        <translation>chosen</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/preview_strip.cpp" line="95"/>
        <source>⚠ コントラスト %1 : 1</source>
        <translation>⚠ Contrast %1 : 1</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/preview_strip.cpp" line="97"/>
        <source>%1 文字目の「%2」が背景色と %3 : 1 で、最も読みにくい文字です（4.5 : 1 以上が目安）</source>
        <translation>Character %1, “%2”, is the hardest to read: %3 : 1 against the background (4.5 : 1 or more reads well)</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/preview_strip.cpp" line="117"/>
        <source>%1文字以上入力してください</source>
        <translation>Type at least %1 characters</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/preview_strip.cpp" line="192"/>
        <source>%1 / %2 バイト（1 メッセージ）</source>
        <translation>%1 / %2 bytes a message</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/preview_strip.cpp" line="186"/>
        <source>%1 / %2 文字</source>
        <translation>%1 / %2 chars</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/preview_strip.cpp" line="185"/>
        <source>%1 / %2 文字（UTF-16 換算）</source>
        <translation>%1 / %2 UTF-16 units</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/ui/handlers/preview_strip.cpp" line="34"/>
        <source>%1 byte</source>
        <comment>the size label: the grouped digits</comment>
        <translation>
            <numerusform>%1 byte</numerusform>
            <numerusform>%1 bytes</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/preview_strip.cpp" line="126"/>
        <location filename="../src/ui/windows/main_window.cpp" line="440"/>
        <source>--- Byte</source>
        <translation>--- bytes</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/preview_strip.cpp" line="210"/>
        <source>上限を超えています</source>
        <translation>Over the limit</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/scheme_library.cpp" line="74"/>
        <location filename="../src/ui/handlers/scheme_library.cpp" line="86"/>
        <source>配色の保存</source>
        <translation>Save Color Scheme</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/ui/handlers/scheme_library.cpp" line="73"/>
        <source>%1 の %n 行は配色として読めないため、一覧にありません（ファイルにはそのまま残します）。</source>
        <translation>
            <numerusform>%n line of %1 does not read as a scheme and is not listed (it stays in the file as it is).</numerusform>
            <numerusform>%n lines of %1 do not read as a scheme and are not listed (they stay in the file as they are).</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/scheme_library.cpp" line="75"/>
        <source>保存できる配色は%1件までです。
不要な配色を削除してから保存してください。</source>
        <translation>At most %1 color schemes can be saved.
Delete one you no longer need, then save.</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/scheme_library.cpp" line="87"/>
        <source>%1 はこのプログラムのファイルではないため、書き換えません。</source>
        <translation>%1 is not a file of this program, so it is left as it is.</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/scheme_library.cpp" line="167"/>
        <source>配色の削除</source>
        <translation>Delete Color Scheme</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/scheme_library.cpp" line="168"/>
        <source>%1 を削除してよろしいですか？</source>
        <translation>Delete %1?</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/contrast_fix.cpp" line="24"/>
        <source>この背景色では明るさを変えても読みやすくできません</source>
        <translation>No lightness makes the text readable on this background</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/main_commands.cpp" line="58"/>
        <location filename="../src/ui/handlers/main_commands.cpp" line="65"/>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/main_commands.cpp" line="59"/>
        <source>ヘルプのページが見つかりません。
%1</source>
        <translation>The help page was not found.
%1</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/main_commands.cpp" line="66"/>
        <source>ヘルプのページを開けませんでした。
%1</source>
        <translation>The help page could not be opened.
%1</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="20"/>
        <location filename="../src/core/color/color_words.cpp" line="29"/>
        <source>赤</source>
        <translation>red</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="21"/>
        <source>橙</source>
        <translation>orange</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="22"/>
        <source>黄</source>
        <translation>yellow</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="23"/>
        <source>黄緑</source>
        <translation>yellow-green</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="24"/>
        <source>緑</source>
        <translation>green</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="25"/>
        <source>水色</source>
        <translation>cyan</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="26"/>
        <source>青</source>
        <translation>blue</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="27"/>
        <source>紫</source>
        <translation>purple</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="28"/>
        <source>赤紫</source>
        <translation>magenta</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="38"/>
        <source>黒</source>
        <translation>black</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="41"/>
        <source>暗い灰色</source>
        <translation>dark gray</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="44"/>
        <source>灰色</source>
        <translation>gray</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="47"/>
        <source>明るい灰色</source>
        <translation>light gray</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="49"/>
        <source>白</source>
        <translation>white</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="79"/>
        <source>茶色</source>
        <translation>brown</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="82"/>
        <source>桃色</source>
        <translation>pink</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="86"/>
        <source>暗い%1</source>
        <translation>dark %1</translation>
    </message>
    <message>
        <location filename="../src/core/color/color_words.cpp" line="89"/>
        <source>明るい%1</source>
        <translation>light %1</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/color_slots.cpp" line="31"/>
        <location filename="../src/ui/handlers/palette_editor.cpp" line="113"/>
        <source>%1: %2、%3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="59"/>
        <source>レインボー</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="64"/>
        <source>炎</source>
        <translation>Fire</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="71"/>
        <source>海</source>
        <translation>Ocean</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="77"/>
        <source>夕焼け</source>
        <translation>Sunset</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="84"/>
        <source>パステル</source>
        <translation>Pastel</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="90"/>
        <source>森</source>
        <translation>Forest</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="96"/>
        <source>氷</source>
        <translation>Ice</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="102"/>
        <source>ネオン</source>
        <translation>Neon</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="110"/>
        <source>グレースケール</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="116"/>
        <source>スペクトル</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/presets.h" line="122"/>
        <source>キャンディ</source>
        <translation>Candy</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/color_field.cpp" line="52"/>
        <source>「%1」は色として読めません。色は変えていません。</source>
        <translation>“%1” does not read as a color. The color was left unchanged.</translation>
    </message>
    <message>
        <location filename="../src/ui/handlers/color_field.cpp" line="56"/>
        <source>色は #RRGGBB、#rgb、rgb()、hsl()、oklch() や色の名前で入力します</source>
        <comment>the second line of a color that does not read: %1 is the reader&apos;s reason, in English</comment>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>tintlex::AboutBox</name>
    <message>
        <location filename="../src/ui/windows/about_box.cpp" line="17"/>
        <source>E-MAIL  (なし)</source>
        <translation>E-MAIL  (none)</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/about_box.cpp" line="40"/>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/about_box.cpp" line="81"/>
        <source>O K</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tintlex::ColorWell</name>
    <message>
        <location filename="../src/ui/widgets/color_well.cpp" line="29"/>
        <source>この色を選択中の色にする</source>
        <translation>Take this color into the current slot</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/color_well.cpp" line="32"/>
        <source>選択中の色を16進数の欄に読み込む</source>
        <translation>Load the current color into the hexadecimal field</translation>
    </message>
</context>
<context>
    <name>tintlex::MainWindow</name>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="144"/>
        <source>ｱﾊﾞｳﾄ</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="146"/>
        <source>About...(&amp;A)</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="150"/>
        <source>ﾍﾙﾌﾟ[HTML](&amp;H)</source>
        <translation>&amp;Help (HTML)</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="155"/>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="159"/>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="165"/>
        <source>ダークモード(&amp;D)</source>
        <translation>&amp;Dark palette</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="170"/>
        <source>ﾊﾟﾚｯﾄの表示(&amp;P)</source>
        <translation>Show &amp;Palette</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="236"/>
        <source>グラデーションの種類</source>
        <translation>Gradient kind</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="237"/>
        <source>色の成分</source>
        <translation>Color channels</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="238"/>
        <source>出力</source>
        <translation>Output</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="240"/>
        <source>読みやすさ</source>
        <translation>Readability</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="245"/>
        <source>外部からの色の入力</source>
        <translation>Color input from other programs</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="247"/>
        <source>ほかのプログラムが、選択中の色に取り込む色をここへ書き込みます</source>
        <translation>Other programs write a color here for the current slot to take</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="249"/>
        <location filename="../src/ui/windows/main_window.cpp" line="250"/>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="251"/>
        <source>左へ送る</source>
        <translation>Slide left</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="252"/>
        <source>右へ送る</source>
        <translation>Slide right</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="254"/>
        <source>配色</source>
        <translation>Color schemes</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="255"/>
        <location filename="../src/ui/windows/main_window.cpp" line="372"/>
        <source>色</source>
        <translation>Color</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="256"/>
        <location filename="../src/ui/windows/main_window.cpp" line="384"/>
        <source>プリセット</source>
        <translation>Presets</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="257"/>
        <source>カラーストップ</source>
        <translation>Color stops</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="259"/>
        <source>クリックでストップを追加、ドラッグで移動、バーの外へドラッグするか Delete で削除。←→ で移動、↑↓ で選択、Insert で追加</source>
        <translation>Click to add a stop, drag to move it, drag it off the bar or press Delete to remove it. Left and Right move it, Up and Down select another, Insert adds one</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="261"/>
        <location filename="../src/ui/windows/main_window.cpp" line="510"/>
        <source>背景色</source>
        <translation>Background color</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="261"/>
        <location filename="../src/ui/windows/main_window.cpp" line="511"/>
        <source>左端の色</source>
        <translation>Left color</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="261"/>
        <source>右端の色</source>
        <translation>Right color</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="262"/>
        <location filename="../src/ui/windows/main_window.cpp" line="513"/>
        <source>中間色</source>
        <translation>Middle color</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="268"/>
        <source>左と中の色を入れ替え</source>
        <translation>Swap left and middle colors</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="268"/>
        <source>中と右の色を入れ替え</source>
        <translation>Swap middle and right colors</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="268"/>
        <source>左と右の色を入れ替え</source>
        <translation>Swap left and right colors</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="272"/>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="272"/>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="272"/>
        <source>青</source>
        <translation>Blue</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="273"/>
        <source>色相</source>
        <translation>Hue</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="273"/>
        <source>彩度</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="273"/>
        <source>明度</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/output_choice_row.cpp" line="18"/>
        <source>出力形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/output_choice_row.cpp" line="29"/>
        <source>圧縮</source>
        <translation>Compact</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/output_choice_row.cpp" line="31"/>
        <source>同じ色の隣り合う文字をまとめ、短い色コードを使います</source>
        <translation>Merge neighboring characters of one color and use short color codes</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/output_choice_row.cpp" line="34"/>
        <source>上限</source>
        <translation>Limit</translation>
    </message>
    <message>
        <location filename="../src/core/markup/output_formats.h" line="209"/>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <location filename="../src/core/markup/output_formats.h" line="212"/>
        <source>phpBB 署名 255</source>
        <translation>phpBB signature 255</translation>
    </message>
    <message>
        <location filename="../src/core/markup/output_formats.h" line="215"/>
        <source>Minecraft チャット 256</source>
        <translation>Minecraft chat 256</translation>
    </message>
    <message>
        <location filename="../src/core/markup/output_formats.h" line="218"/>
        <source>Discord 2000</source>
        <translation>Discord 2000</translation>
    </message>
    <message>
        <location filename="../src/core/markup/output_formats.h" line="220"/>
        <source>vBulletin 10000</source>
        <translation>vBulletin 10000</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/output_choice_row.cpp" line="42"/>
        <source>指定</source>
        <translation>Custom</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/output_choice_row.cpp" line="52"/>
        <source>上限の文字数</source>
        <translation>Limit in characters</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/output_choice_row.cpp" line="54"/>
        <source>色の誤差を許す</source>
        <translation>More loss</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/output_choice_row.cpp" line="56"/>
        <source>上限に収まらないとき、目に見える色の違いも許します</source>
        <translation>When nothing else fits the limit, allow color changes the eye can see</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/output_choice_row.cpp" line="59"/>
        <source>ディザ</source>
        <translation>Dither</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/output_choice_row.cpp" line="61"/>
        <source>少ない色しか出せない形式で、各文字の色の誤差を次の文字へ送り、階調を保ちます</source>
        <translation>In a format of few colors, carry what each character&apos;s color misses to the next, so the gradient keeps its steps</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="336"/>
        <source>知覚的に均一なグラデーション (OKLab)</source>
        <translation>Perceptually even gradient (OKLab)</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="339"/>
        <source>RGB のパターンは OKLab で、色相のパターンは OKLCH で補間し、見た目の変化を均等にします</source>
        <translation>Interpolates RGB patterns in OKLab and hue patterns in OKLCH, so that every step looks alike</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="349"/>
        <source>読みやすくする</source>
        <translation>Make readable</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="351"/>
        <source>背景色とのコントラストがすべての文字で 4.5 : 1 以上になるまで、左・右・中央の色の明るさを変えます</source>
        <translation>Changes the lightness of the left, right and middle colors until every character has 4.5 : 1 or more against the background</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="376"/>
        <source>#RRGGBB、#rgb、rgb()、hsl() や色の名前を入力して Enter。Esc で元に戻します</source>
        <translation>Type #RRGGBB, #rgb, rgb(), hsl() or a color name and press Enter. Esc shows the color again</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="386"/>
        <source>（選ぶ）</source>
        <translation>(choose)</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="390"/>
        <source>用意されたグラデーションの種類・パターン・色を設定します</source>
        <translation>Sets the kind, pattern and colors of a ready-made gradient</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="414"/>
        <source>文字列</source>
        <translation>Text</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="416"/>
        <source>HTMLをｺﾋﾟｰ</source>
        <translation>Copy HTML</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="419"/>
        <source>修飾</source>
        <translation>Style</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="427"/>
        <source>太字</source>
        <translation>Bold</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="428"/>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="429"/>
        <source>下線</source>
        <translation>Underline</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="430"/>
        <source>取消線</source>
        <translation>Strike</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="437"/>
        <source>改行コード</source>
        <translation>Line breaks</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/gradient_settings.h" line="42"/>
        <source>２色ｸﾞﾗﾃﾞ</source>
        <translation>2 colors</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/gradient_settings.h" line="44"/>
        <source>３色ｸﾞﾗﾃﾞ</source>
        <translation>3 colors</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/gradient_settings.h" line="46"/>
        <source>色交互</source>
        <translation>Alternate</translation>
    </message>
    <message>
        <location filename="../src/core/gradient/gradient_settings.h" line="48"/>
        <source>ストップ</source>
        <translation>Stops</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="480"/>
        <source>読込</source>
        <translation>Load</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="484"/>
        <source>現在の配色を保存</source>
        <translation>Save scheme</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="486"/>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="489"/>
        <source>ﾊﾟﾚｯﾄ</source>
        <translation>Palette</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="496"/>
        <source>ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ</source>
        <translation>Gradient pattern</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="510"/>
        <source>背 景 色</source>
        <translation>Background</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="511"/>
        <source>左</source>
        <translation>L</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="512"/>
        <source>右</source>
        <translation>R</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="513"/>
        <source>中</source>
        <translation>M</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/channel_panel.cpp" line="37"/>
        <source>Ｒ</source>
        <translation>R</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/channel_panel.cpp" line="38"/>
        <source>Ｇ</source>
        <translation>G</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/channel_panel.cpp" line="39"/>
        <source>Ｂ</source>
        <translation>B</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/channel_panel.cpp" line="40"/>
        <source>Ｈ</source>
        <translation>H</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/channel_panel.cpp" line="41"/>
        <source>Ｓ</source>
        <translation>S</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/channel_panel.cpp" line="42"/>
        <source>Ｖ</source>
        <translation>V</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="276"/>
        <source>%1のバー</source>
        <translation>%1 bar</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="277"/>
        <source>%1の位置</source>
        <translation>%1 marker</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="278"/>
        <source>%1を減らす</source>
        <translation>Decrease %1</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/main_window.cpp" line="279"/>
        <source>%1を増やす</source>
        <translation>Increase %1</translation>
    </message>
</context>
<context>
    <name>tintlex::PaletteGrid</name>
    <message>
        <location filename="../src/ui/widgets/palette_grid.cpp" line="42"/>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/palette_grid.cpp" line="45"/>
        <source>%1 行 %2 列</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/palette_grid.cpp" line="98"/>
        <source>この色を選択中の色にする</source>
        <translation>Take this color into the current slot</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/palette_grid.cpp" line="101"/>
        <source>選択中の色をここに入れる</source>
        <translation>Store the current color here</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/palette_grid.cpp" line="99"/>
        <source>保存</source>
        <translation>Store</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/palette_grid.cpp" line="110"/>
        <source>取り込むか保存するかのメニューを開く</source>
        <translation>Open the menu to take this color or store the current one here</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/palette_grid.cpp" line="266"/>
        <source>この色を取り込む(&amp;T)</source>
        <translation>&amp;Take this color</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/palette_grid.cpp" line="268"/>
        <source>選択中の色を保存(&amp;S)</source>
        <translation>&amp;Store the current color here</translation>
    </message>
</context>
<context>
    <name>tintlex::PaletteWindow</name>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="26"/>
        <source>16進数の色</source>
        <translation>Hexadecimal color</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="31"/>
        <source>色見本</source>
        <translation>Color well</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="39"/>
        <source>パレット</source>
        <translation>Palette</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="41"/>
        <source>Ｒ</source>
        <translation>R</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="41"/>
        <source>Ｇ</source>
        <translation>G</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="41"/>
        <source>Ｂ</source>
        <translation>B</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="64"/>
        <source>矢印キーで移動、Enter で色を取り込み、Shift+Enter で選択中の色を保存、メニューキーで取り込みと保存のメニュー</source>
        <translation>Arrow keys move, Enter takes the color, Shift+Enter stores the current color, the menu key opens a menu to take or store</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="72"/>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="72"/>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="72"/>
        <source>青</source>
        <translation>Blue</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="75"/>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/palette_window.cpp" line="76"/>
        <source>なし</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>tintlex::SchemeNameDialog</name>
    <message>
        <location filename="../src/ui/windows/scheme_name_dialog.cpp" line="18"/>
        <location filename="../src/ui/windows/scheme_name_dialog.cpp" line="48"/>
        <source>配色の保存</source>
        <translation>Save Color Scheme</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/scheme_name_dialog.cpp" line="22"/>
        <source>作成した配色を保存する名前：</source>
        <translation>Name for the color scheme:</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/scheme_name_dialog.cpp" line="30"/>
        <source>O K</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/scheme_name_dialog.cpp" line="34"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/windows/scheme_name_dialog.cpp" line="49"/>
        <source>保存する配色の名前を入力してください</source>
        <translation>Type a name for the color scheme.</translation>
    </message>
</context>
<context>
    <name>tintlex::StopBar</name>
    <message>
        <location filename="../src/ui/widgets/stop_bar.cpp" line="299"/>
        <source>%1 / %2: %3, %4 %</source>
        <translation>%1 of %2: %3 at %4 %</translation>
    </message>
</context>
</TS>
